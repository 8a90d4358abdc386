/*
 * Registers the Elspin content settings for reflection, declaring only a base type.
 */
#include "src/family/elspin/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Elspin::ContentInfo, "Elspin.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

/*
 * Registers the Jastrel content settings for reflection, declaring only a base type.
 */
#include "src/family/jastrel/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Jastrel::ContentInfo, "Jastrel.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

/*
 * Registers the Ibberly content settings for reflection, declaring only a base type.
 */
#include "src/family/ibberly/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Ibberly::ContentInfo, "Ibberly.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

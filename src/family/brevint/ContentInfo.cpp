/*
 * Registers the Brevint content settings for reflection, declaring only a base type.
 */
#include "src/family/brevint/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Brevint::ContentInfo, "Brevint.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

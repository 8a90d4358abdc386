/*
 * Registers the Bantrow content settings for reflection, declaring only a base type.
 */
#include "src/family/bantrow/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Bantrow::ContentInfo, "Bantrow.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

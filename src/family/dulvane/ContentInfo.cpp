/*
 * Registers the Dulvane content settings for reflection, declaring only a base type.
 */
#include "src/family/dulvane/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Dulvane::ContentInfo, "Dulvane.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

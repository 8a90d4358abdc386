/*
 * Registers the Nivvet content settings for reflection, declaring only a base type.
 */
#include "src/family/nivvet/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Nivvet::ContentInfo, "Nivvet.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

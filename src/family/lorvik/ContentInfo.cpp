/*
 * Registers the Lorvik content settings for reflection, declaring only a base type.
 */
#include "src/family/lorvik/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Lorvik::ContentInfo, "Lorvik.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

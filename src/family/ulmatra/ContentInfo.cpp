/*
 * Registers this content type for reflection on the app's content info base, without fields.
 */
#include "src/family/ulmatra/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(ulmatra::ContentInfo, "ulmatra.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

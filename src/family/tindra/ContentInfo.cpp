/*
 * Registers this content type for reflection on the app's content info base, without fields.
 */
#include "src/family/tindra/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Tindra::ContentInfo, "Tindra.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

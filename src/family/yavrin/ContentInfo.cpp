/*
 * Registers this content type for reflection on the app's content info base, without fields.
 */
#include "src/family/yavrin/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Yavrin::ContentInfo, "Yavrin.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

/*
 * Registers this content type for reflection on the app's content info base, without fields.
 */
#include "src/family/wexhol/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Wexhol::ContentInfo, "Wexhol.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

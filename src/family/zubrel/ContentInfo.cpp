/*
 * Registers this content type for reflection on the app's content info base, without fields.
 */
#include "src/family/zubrel/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Zubrel::ContentInfo, "Zubrel.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

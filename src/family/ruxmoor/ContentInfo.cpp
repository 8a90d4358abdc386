/*
 * Registers this app's content settings as a reflected type without further fields.
 */
#include "src/family/ruxmoor/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Ruxmoor::ContentInfo, "Ruxmoor.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

/*
 * Registers this app's content settings type, based on PelkApp's ContentInfo, with reflection.
 */
#include "src/family/olvaren/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Olvaren::ContentInfo, "Olvaren.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

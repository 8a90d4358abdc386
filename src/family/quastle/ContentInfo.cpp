/*
 * Registers this app's content settings with reflection, adding no fields to the base.
 */
#include "src/family/quastle/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Quastle::ContentInfo, "Quastle.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

/*
 * Registers this app's content settings with reflection on the common ContentInfo base.
 */
#include "src/family/quenby/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Quenby::ContentInfo, "Quenby.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

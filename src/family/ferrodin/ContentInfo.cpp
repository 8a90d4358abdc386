/*
 * Registers the Ferrodin content settings for reflection, declaring only a base type.
 */
#include "src/family/ferrodin/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Ferrodin::ContentInfo, "Ferrodin.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

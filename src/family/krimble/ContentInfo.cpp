/*
 * Registers the Krimble content settings for reflection, declaring only a base type.
 */
#include "src/family/krimble/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Krimble::ContentInfo, "Krimble.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

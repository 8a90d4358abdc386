/*
 * Registers the Corbish content settings for reflection, declaring only a base type.
 */
#include "src/family/corbish/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Corbish::ContentInfo, "Corbish.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

/*
 * Registers the Gumbry content settings for reflection, declaring only a base type.
 */
#include "src/family/gumbry/ContentInfo.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Gumbry::ContentInfo, "Gumbry.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

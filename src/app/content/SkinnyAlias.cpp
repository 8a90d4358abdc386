/*
 * Registers the link record's three strings for reflection under the same names as its members.
 */
#include "src/app/content/SkinnyAlias.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::Content::SkinnyAlias, "PelkApp.Content.SkinnyAlias") {
    type.Field("ContentName", &Self::ContentName)
        .Field("ContentPath", &Self::ContentPath)
        .Field("LinkPath", &Self::LinkPath);
}

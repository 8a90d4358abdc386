/*
 * Registers the alias table for reflection and loads its asset by a name taken from AssetPath, so
 * the path is written once.
 */
#include "src/app/content/SkinnyAliases.h"

#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

#include <string_view>

ENGINE_TYPE(PelkApp::Content::SkinnyAliases, "PelkApp.Content.SkinnyAliases") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_SearchFilter", &Self::m_SearchFilter)
        .Field("m_ModuleLinkPath", &Self::m_ModuleLinkPath)
        .Field("m_AllSkinnyAliases", &Self::m_AllSkinnyAliases);
}

namespace PelkApp::Content {

std::string SkinnyAliases::ResourceName() {
    std::string_view name = AssetPath;
    // Cuts after the last slash, then before the last dot:
    // "Assets/Project/Resources/SkinnyAliases.asset" gives "SkinnyAliases". Without a slash, npos
    // + 1 wraps to 0 and nothing is removed.
    name.remove_prefix(name.rfind('/') + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

Engine::Asset<SkinnyAliases> SkinnyAliases::Instance() {
    return Engine::Resources::Load<SkinnyAliases>(ResourceName());
}

} // namespace PelkApp::Content

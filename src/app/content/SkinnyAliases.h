#pragma once

#include "src/app/content/SkinnyAlias.h"

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <string>
#include <vector>

namespace PelkApp::Content {

// The table of thin shell apps and the contents they link to, kept for the content tooling.
class SkinnyAliases : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(SkinnyAliases);

public:
    static constexpr const char* AssetPath = "Assets/Project/Resources/SkinnyAliases.asset";

    // The built-in resource named by AssetPath's file name; null when missing or of another type.
    static Engine::Asset<SkinnyAliases> Instance();
    // The resource name within AssetPath: its file name without the extension.
    static std::string ResourceName();

    // A copy of the table.
    std::vector<SkinnyAlias> AllSkinnyAliases() const { return m_AllSkinnyAliases; }
    void SetAllSkinnyAliases(std::vector<SkinnyAlias> aliases) { m_AllSkinnyAliases = std::move(aliases); }
    const std::string& SearchFilter() const { return m_SearchFilter; }
    const std::string& ModuleLinkPath() const { return m_ModuleLinkPath; }

private:
    std::string m_SearchFilter;
    std::string m_ModuleLinkPath;
    std::vector<SkinnyAlias> m_AllSkinnyAliases;
};

} // namespace PelkApp::Content

/*
 * Adds an optional asset name to the path and sort value that MenuAttribute stores. The
 * constructors pass a null context, so a context is there only after SetContext.
 */
#pragma once

#include "src/core/menu/MenuAttribute.h"

namespace PelkCore::Menu {

// On an asset type: the menu path under which the editor offers to create one.
class CreateAssetAttribute : public MenuAttribute {
public:
    // The path is left without a value, which readers can tell apart from an empty path.
    CreateAssetAttribute() : MenuAttribute(nullptr, std::nullopt, 0) {}
    explicit CreateAssetAttribute(std::string path, int sort = 0) : MenuAttribute(nullptr, std::move(path), sort) {}
    CreateAssetAttribute(std::string path, Menu::Sort sort)
        : CreateAssetAttribute(std::move(path), static_cast<int>(sort)) {}
    // The second argument picks the overload: ("A/B", "C") sets an asset name, while ("A/B", 5)
    // sets the sort value.
    CreateAssetAttribute(std::string path, std::optional<std::string> assetName, int sort = 0)
        : MenuAttribute(nullptr, std::move(path), sort), m_AssetName(std::move(assetName)) {}
    CreateAssetAttribute(std::string path, std::optional<std::string> assetName, Menu::Sort sort)
        : CreateAssetAttribute(std::move(path), std::move(assetName), static_cast<int>(sort)) {}

    const std::optional<std::string>& AssetName() const { return m_AssetName; }
    void SetAssetName(std::optional<std::string> assetName) { m_AssetName = std::move(assetName); }

private:
    std::optional<std::string> m_AssetName;
};

} // namespace PelkCore::Menu

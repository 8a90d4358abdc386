#pragma once

#include "engine/data/AssetMount.h"

namespace Engine {

// A folder laid over the asset root; its files are listed once, when first asked for.
class FolderMount : public AssetMount {
public:
    explicit FolderMount(std::string folder) : m_Folder(std::move(folder)) {}

    std::vector<std::string> Files() const override;
    std::optional<std::string> Read(const std::string& relativePath) const override;
    const std::string& Folder() const { return m_Folder; }

private:
    std::string m_Folder;
    mutable std::optional<std::vector<std::string>> m_Files;
};

} // namespace Engine

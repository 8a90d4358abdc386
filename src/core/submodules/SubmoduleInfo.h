#pragma once

#include "engine/data/SettingsAsset.h"

#include <string>

namespace PelkCore::Submodules {

// Base of the marker assets that name a submodule (or a content) in code: the marker's own registered type is
// looked up in the submodule map for its name and folder.
class SubmoduleInfo : public Engine::SettingsAsset {
public:
    // Empty when the map lacks this marker's type; InvalidOperationException when the map is missing.
    std::string SubmoduleName() const;
    std::string SubmodulePath() const;

protected:
    SubmoduleInfo() = default;
};

} // namespace PelkCore::Submodules

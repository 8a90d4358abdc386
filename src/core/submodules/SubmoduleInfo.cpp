/*
 * Uses the object's own type as the key for the submodule map, so a derived marker needs no name
 * or path of its own.
 */
#include "src/core/submodules/SubmoduleInfo.h"

#include "src/core/submodules/SubmoduleMap.h"

#include "engine/data/Reflect.h"

namespace PelkCore::Submodules {

std::string SubmoduleInfo::SubmoduleName() const {
    return SubmoduleMap::GetSubmoduleName(Engine::Type::Of(*this));
}

std::string SubmoduleInfo::SubmodulePath() const {
    return SubmoduleMap::GetSubmodulePath(Engine::Type::Of(*this));
}

} // namespace PelkCore::Submodules

// Registered as abstract: only derived markers are meant to exist as assets.
ENGINE_TYPE(PelkCore::Submodules::SubmoduleInfo, "PelkCore.Submodules.SubmoduleInfo") {
    type.Base<Engine::SettingsAsset>().Abstract();
}

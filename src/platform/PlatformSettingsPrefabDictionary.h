#pragma once

#include "src/platform/PlatformSettingsPrefab.h"
#include "src/platform/PlatformVariant.h"

#include "engine/core/Asset.h"

#include <vector>

namespace PelkPlatform {

// One environment's settings templates by variant: two parallel lists, copied out for each lookup.
struct PlatformSettingsPrefabDictionary {
    std::vector<Engine::Asset<PlatformVariant>> m_Keys;
    std::vector<Engine::Asset<PlatformSettingsPrefab>> m_Values;

    // The lists always exist here; kept so callers read as the stored form expects.
    void Init() {}
    // Null for a null or unknown variant (by identity). Stored data whose key lies beyond the values gives
    // null with an error log.
    Engine::Asset<PlatformSettingsPrefab> GetValue(const PlatformVariant* variant);
    // Replaces the template of a known variant, else appends both; nothing for a null variant.
    void SetValue(const Engine::Asset<PlatformVariant>& variant, Engine::Asset<PlatformSettingsPrefab> prefab);
};

} // namespace PelkPlatform

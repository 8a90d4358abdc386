#pragma once

#include "src/platform/PlatformVariant.h"

#include "engine/core/Asset.h"

namespace PelkPlatform {

class PlatformVariantManager;

class PlatformVariantUtil {
public:
    static constexpr const char* _PrefabName = "PlatformVariantManager";

    // The "PlatformVariantManager" template's manager, loaded whenever the cache is empty (no quitting guard).
    static Engine::Asset<PlatformVariantManager> PrefabInstance();
    // Null without a manager.
    static Engine::Asset<PlatformVariant> ActivePlatformVariant();
    static void ResetStatics();
};

} // namespace PelkPlatform

#pragma once

#include "src/platform/Environment.h"
#include "src/platform/Platform.h"
#include "src/platform/PlatformSettingsMultiplexer.h"
#include "src/platform/PlatformVariant.h"
#include "src/platform/PlatformVariantUtil.h"

#include "engine/core/Asset.h"

#include <string>
#include <string_view>
#include <vector>

namespace PelkPlatform {

// The build's platform and environment (fixed when it is built) and the one way to its per-variant settings.
class PlatformUtil {
public:
    static Environment ActiveEnvironment() { return Environment::Production; }
    static Platform ActivePlatform() { return Platform::GooglePlay; }
    static Engine::Asset<PlatformVariant> ActivePlatformVariant() {
        return PlatformVariantUtil::ActivePlatformVariant();
    }
    static std::vector<Environment> AllEnvironments();
    static std::vector<Platform> AllPlatforms();
    static Platform IntToPlatform(int value) { return static_cast<Platform>(value); }
    static int PlatformToInt(Platform platform) { return static_cast<int>(platform); }

    // Component T of the active environment's and variant's settings template, or null.
    template <class T> static Engine::Asset<T> GetSettings() {
        return GetSettings<T>(ActiveEnvironment(), ActivePlatformVariant().get());
    }
    template <class T> static Engine::Asset<T> GetSettings(Environment environment, const PlatformVariant* variant) {
        Engine::Asset<PlatformSettingsMultiplexer> instance = PlatformSettingsMultiplexer::Instance();
        return instance ? instance->GetPrefabComponent<T>(environment, variant) : nullptr;
    }

    // "<text>-<build>" with the product's build number; the text unchanged without product settings.
    static std::string AppendVersion(std::string_view text);
};

} // namespace PelkPlatform

#pragma once

#include "src/platform/Environment.h"
#include "src/platform/PlatformSettingsPrefab.h"
#include "src/platform/PlatformSettingsPrefabDictionary.h"
#include "src/platform/PlatformVariant.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace PelkPlatform {

// Root component of the "PlatformSettingsMultiplexer" template: per environment (by value), the settings
// template of each variant.
class PlatformSettingsMultiplexer : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(PlatformSettingsMultiplexer);

public:
    static constexpr const char* ResourceName = "PlatformSettingsMultiplexer";

    // Loaded from the built-in resource folder on first use and kept; null when it is absent, and never loaded
    // once the application is quitting.
    static Engine::Asset<PlatformSettingsMultiplexer> Instance();
    static void ResetStatics();

    // Production and the active variant.
    Engine::Asset<PlatformSettingsPrefab> GetPrefab() const;
    // Null for an environment outside the list or an unknown variant.
    Engine::Asset<PlatformSettingsPrefab> GetPrefab(Environment environment, const PlatformVariant* variant) const;
    // Editor use; does nothing for an environment outside the list.
    void SetPrefab(Environment environment, const Engine::Asset<PlatformVariant>& variant,
                   Engine::Asset<PlatformSettingsPrefab> prefab);

    template <class T> Engine::Asset<T> GetPrefabComponent() const;
    // The first T on the settings template's root, sharing the template's lifetime; null when either is missing.
    template <class T>
    Engine::Asset<T> GetPrefabComponent(Environment environment, const PlatformVariant* variant) const {
        Engine::Asset<PlatformSettingsPrefab> prefab = GetPrefab(environment, variant);
        if (!prefab || !prefab->GetGameObject()) return nullptr;
        T* component = prefab->GetGameObject()->GetComponent<T>();
        return component ? Engine::Asset<T>(prefab, component) : nullptr;
    }

    const std::vector<PlatformSettingsPrefabDictionary>& Environments() const { return m_Environments; }
    void SetEnvironments(std::vector<PlatformSettingsPrefabDictionary> environments) {
        m_Environments = std::move(environments);
    }

    void OnApplicationQuit() override;

private:
    static Engine::Asset<PlatformSettingsMultiplexer> s_Instance;
    static bool s_IsQuitting;

    std::vector<PlatformSettingsPrefabDictionary> m_Environments;
};

} // namespace PelkPlatform

#include "src/platform/PlatformEnvironmentUtil.h"
#include "src/platform/PlatformVariantUtil.h"

namespace PelkPlatform {

template <class T> Engine::Asset<T> PlatformSettingsMultiplexer::GetPrefabComponent() const {
    return GetPrefabComponent<T>(PlatformEnvironmentUtil::TargetPlatformEnvironment(),
                                 PlatformVariantUtil::ActivePlatformVariant().get());
}

} // namespace PelkPlatform

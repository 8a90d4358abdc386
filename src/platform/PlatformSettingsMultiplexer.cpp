/*
 * Finds the settings template for an environment and a platform variant. Instance loads the shared
 * object and caches it; GetPrefab then uses the environment's value as an index into
 * m_Environments and the variant as the key within that entry. The cached instance and the
 * quitting flag are static and are reset together. Once the flag is set no new load starts, but an
 * instance already cached is still returned.
 */
#include "src/platform/PlatformSettingsMultiplexer.h"

#include "engine/core/Application.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"

ENGINE_TYPE(PelkPlatform::PlatformSettingsMultiplexer, "PelkPlatform.PlatformSettingsMultiplexer") {
    type.Base<Engine::Behaviour>().Field("m_Environments", &Self::m_Environments);
}

namespace PelkPlatform {

Engine::Asset<PlatformSettingsMultiplexer> PlatformSettingsMultiplexer::s_Instance;
bool PlatformSettingsMultiplexer::s_IsQuitting = false;

ENGINE_STATIC_RESET(PlatformSettingsMultiplexer::ResetStatics);

void PlatformSettingsMultiplexer::ResetStatics() {
    s_Instance = nullptr;
    s_IsQuitting = false;
}

Engine::Asset<PlatformSettingsMultiplexer> PlatformSettingsMultiplexer::Instance() {
    // The template is never woken, so the engine's quitting state stands in for its own quit callback.
    if (Engine::Application::IsQuitting()) s_IsQuitting = true;
    // A load that gives null is not remembered, so the next call tries again.
    if (!s_Instance && !s_IsQuitting) s_Instance = Engine::Resources::Load<PlatformSettingsMultiplexer>(ResourceName);
    return s_Instance;
}

Engine::Asset<PlatformSettingsPrefab> PlatformSettingsMultiplexer::GetPrefab() const {
    return GetPrefab(Environment::Production, PlatformVariantUtil::ActivePlatformVariant().get());
}

Engine::Asset<PlatformSettingsPrefab> PlatformSettingsMultiplexer::GetPrefab(Environment environment,
                                                                             const PlatformVariant* variant) const {
    const auto index = static_cast<int32_t>(environment);
    // The sign is tested before the cast, which would turn a negative index into a huge one. With
    // one stored entry, Staging (1) gives null.
    if (index < 0 || static_cast<size_t>(index) >= m_Environments.size()) return nullptr;
    // GetValue is not const but this method is, so the lookup runs on a copy of the entry.
    PlatformSettingsPrefabDictionary entry = m_Environments[static_cast<size_t>(index)];
    return entry.GetValue(variant);
}

void PlatformSettingsMultiplexer::SetPrefab(Environment environment, const Engine::Asset<PlatformVariant>& variant,
                                            Engine::Asset<PlatformSettingsPrefab> prefab) {
    const auto index = static_cast<int32_t>(environment);
    if (index < 0 || static_cast<size_t>(index) >= m_Environments.size()) return;
    // Writes to the stored entry itself, since a change to a copy would be lost.
    m_Environments[static_cast<size_t>(index)].SetValue(variant, std::move(prefab));
}

void PlatformSettingsMultiplexer::OnApplicationQuit() {
    s_IsQuitting = true;
}

} // namespace PelkPlatform

/*
 * Answers which platform variant is active through one cached handle to the manager template,
 * shared by all callers. ActivePlatformVariant goes through PrefabInstance, so the first request
 * loads the template, and ResetStatics empties the handle so that the next one loads afresh.
 */
#include "src/platform/PlatformVariantUtil.h"

#include "src/platform/PlatformVariantManager.h"

#include "engine/core/StaticResets.h"
#include "engine/data/Resources.h"

namespace PelkPlatform {

namespace {
Engine::Asset<PlatformVariantManager> s_PrefabInstance;
}

ENGINE_STATIC_RESET(PlatformVariantUtil::ResetStatics);

void PlatformVariantUtil::ResetStatics() {
    s_PrefabInstance = nullptr;
}

Engine::Asset<PlatformVariantManager> PlatformVariantUtil::PrefabInstance() {
    // A load that yields nothing is not remembered; the next call tries again.
    if (!s_PrefabInstance) s_PrefabInstance = Engine::Resources::Load<PlatformVariantManager>(_PrefabName);
    return s_PrefabInstance;
}

Engine::Asset<PlatformVariant> PlatformVariantUtil::ActivePlatformVariant() {
    Engine::Asset<PlatformVariantManager> manager = PrefabInstance();
    return manager ? manager->ActivePlatformVariant() : nullptr;
}

} // namespace PelkPlatform

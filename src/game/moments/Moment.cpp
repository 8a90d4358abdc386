/*
 * Answers for a saved moment by asking its kind, falling back to neutral values when it has none.
 */
#include "src/game/moments/Moment.h"

#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/moments/MomentInfo.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Aerivo::Moments {

std::string Moment::Name() const {
    return MomentInfo ? MomentInfo->Name() : std::string();
}

float Moment::Priority() const {
    return MomentInfo ? MomentInfo->Priority() : 0.0f;
}

bool Moment::PriorityDoesDecay() const {
    return MomentInfo && MomentInfo->PriorityDoesDecay();
}

Engine::Asset<Engine::GameObject> Moment::ViewPrefab() const {
    if (!MomentInfo) return nullptr;
    // The direct template wins, so the view reference is loaded only when no template is set.
    if (MomentInfo->ViewPrefab()) return MomentInfo->ViewPrefab();
    if (!MomentInfo->View()) return nullptr;
    return PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(MomentInfo->View().get())
        ->AssetAs<Engine::GameObject>();
}

// Scans the pairs in order. A missing key and a key stored with an empty value give the same
// result, so callers cannot tell them apart.
std::string Moment::GetViewInfoValue(const std::string& key) const {
    if (!ViewInfo) return {};
    const auto found =
        std::find_if(ViewInfo->begin(), ViewInfo->end(), [&](const auto& entry) { return entry.first == key; });
    return found != ViewInfo->end() ? found->second : std::string();
}

} // namespace Aerivo::Moments

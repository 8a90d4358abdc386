#pragma once

#include "src/core/resources/AssetBundleHold.h"
#include "src/core/resources/IAssetBundleSource.h"
#include "src/core/resources/ResourceReferenceLoader.h"

#include <memory>
#include <string>

namespace Support {

// Loads a content bundle and keeps it for as long as the hold lives, as the app keeps its content's bundles while
// the content runs: resource references into it then load at once, and the bundle is never released and loaded
// again halfway through a test. `step` runs one frame; null when the bundle did not load within `frames`.
template <class Step>
std::shared_ptr<PelkCore::Resources::AssetBundleHold> HoldBundle(const std::string& name, Step step, int frames = 600) {
    PelkCore::Resources::IAssetBundleSource* source = PelkCore::Resources::ResourceReferenceLoader::AssetBundleSource();
    if (!source) return nullptr;
    std::shared_ptr<PelkCore::Resources::AssetBundleHold> hold = source->LoadBundleAsync(name);
    for (int frame = 0; hold && frame < frames && !hold->IsDone(); ++frame)
        step();
    return hold && hold->IsDone() && hold->Error().empty() ? hold : nullptr;
}

} // namespace Support

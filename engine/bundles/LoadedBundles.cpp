/*
 * Holds the current runtime's loaded bundles in the order they were added. The list stores shared
 * handles, so a bundle in it stays alive until it is removed.
 */
#include "engine/bundles/LoadedBundles.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace Engine {

LoadedBundles& LoadedBundles::Get() {
    return Runtime::Current().GetSubsystem<LoadedBundles>();
}

Asset<AssetBundle> LoadedBundles::Find(const std::string& name) const {
    for (const auto& bundle : m_Bundles)
        if (bundle->BundleName() == name) return bundle;
    return nullptr;
}

// Duplicate names are not checked here; with two of the same name, Find returns the one added
// first.
void LoadedBundles::Add(Asset<AssetBundle> bundle) {
    m_Bundles.push_back(std::move(bundle));
}

// Drops only this list's handle, so a bundle held elsewhere lives on; an unknown pointer changes
// nothing.
void LoadedBundles::Remove(const AssetBundle* bundle) {
    m_Bundles.erase(
        std::remove_if(m_Bundles.begin(), m_Bundles.end(), [&](const auto& loaded) { return loaded.get() == bundle; }),
        m_Bundles.end());
}

} // namespace Engine

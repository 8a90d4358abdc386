#pragma once

#include "engine/core/Asset.h"
#include "engine/core/EngineSubsystem.h"

#include <string>
#include <vector>

namespace Engine {

class AssetBundle;

// The engine's loaded bundles, kept until they are unloaded.
class LoadedBundles final : public EngineSubsystem {
public:
    static LoadedBundles& Get();

    Asset<AssetBundle> Find(const std::string& name) const;
    void Add(Asset<AssetBundle> bundle);
    void Remove(const AssetBundle* bundle);
    const std::vector<Asset<AssetBundle>>& All() const { return m_Bundles; }

private:
    std::vector<Asset<AssetBundle>> m_Bundles;
};

} // namespace Engine

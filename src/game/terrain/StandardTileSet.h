#pragma once

#include "src/game/terrain/TileConfig.h"
#include "src/game/terrain/TileSet.h"

#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Aerivo::Terrain {

// A tile set that picks one of its entries by weight among those that can spawn.
class StandardTileSet : public TileSet {
    ENGINE_TYPE_ACCESS(StandardTileSet);

public:
    // Every entry's count back to 0.
    void OnGenerateStart() override;
    void GetPrefabToSpawn(Engine::RandomGenerator& random, Engine::Asset<Engine::GameObject>& prefab,
                          Engine::Asset<PelkCore::Resources::ResourceReference>& resource) override;

    // The sum of the weights of the entries that can spawn.
    int TotalWeight() const;
    std::vector<TileConfig>& TileConfigs() { return m_TileConfigs; }
    const std::vector<TileConfig>& TileConfigs() const { return m_TileConfigs; }

    // Editor command: copy each spawnable template's biomes into its entry.
    void UpdateAllBiomes();

private:
    std::vector<TileConfig> m_TileConfigs;
};

} // namespace Aerivo::Terrain

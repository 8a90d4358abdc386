/*
 * Picks a tile template by weighted draw: the weights of the entries that can spawn are summed, a
 * number is drawn, and the entries are walked until the running sum reaches it. The chosen entry's
 * count goes up, which CanSpawn may take into account, so OnGenerateStart has to clear the counts
 * before a new generation. A separate editor command fills in the entries' biomes from their
 * templates.
 */
#include "src/game/terrain/StandardTileSet.h"

#include "src/core/resources/ResourceReference.h"
#include "src/game/terrain/Tile.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::StandardTileSet, "Aerivo.Terrain.StandardTileSet") {
    type.Base<Aerivo::Terrain::TileSet>()
        .Field("m_TileConfigs", &Self::m_TileConfigs)
        .Method("UpdateAllBiomes", &Self::UpdateAllBiomes);
}

namespace Aerivo::Terrain {

void StandardTileSet::OnGenerateStart() {
    for (TileConfig& config : m_TileConfigs)
        config.SpawnCount = 0;
}

int StandardTileSet::TotalWeight() const {
    int total = 0;
    for (const TileConfig& config : m_TileConfigs)
        if (config.CanSpawn()) total += config.RandomWeight;
    return total;
}

void StandardTileSet::GetPrefabToSpawn(Engine::RandomGenerator& random, Engine::Asset<Engine::GameObject>& prefab,
                                       Engine::Asset<PelkCore::Resources::ResourceReference>& resource) {
    // Cleared first, so the caller finds both empty when nothing can be chosen.
    prefab = nullptr;
    resource = nullptr;
    const int total = TotalWeight();
    if (total == 0) {
        Engine::Log::WarningFormat(this, "Tile Set '{0}' has no more valid tiles to spawn", Name());
        return;
    }
    // The walk needs a draw from 1 to the total: a 0 would let a leading entry of weight 0 win.
    const int draw = WorldController::RandomRange(random, 1, total + 1);
    int sum = 0;
    for (TileConfig& config : m_TileConfigs) {
        // Must be the same test as in TotalWeight, or the draw would not match the sum built here.
        if (!config.CanSpawn()) continue;
        sum += config.RandomWeight;
        // With weights 10, 30 and 60, a draw of 25 passes the first entry (sum 10) and stops at
        // the second (sum 40).
        if (sum < draw) continue;
        prefab = config.Prefab;
        resource = config.Resource;
        ++config.SpawnCount;
        return;
    }
}

void StandardTileSet::UpdateAllBiomes() {
    for (TileConfig& config : m_TileConfigs) {
        // Entries that have only a resource reference are passed over and keep the biomes they
        // have.
        if (!config.CanSpawn() || !config.Prefab) continue;
        Engine::GameObject* instance = Engine::Object::Instantiate(config.Prefab.get());
        // A template without a Tile on its root leaves the entry's biomes unchanged.
        if (Tile* tile = instance->GetComponent<Tile>()) {
            config.BiomeLeft = tile->BiomeLeft();
            config.BiomeRight = tile->BiomeRight();
        }
        // The instance exists only to read the biomes and must not stay behind in the open scene.
        Engine::Object::DestroyImmediate(instance);
    }
}

} // namespace Aerivo::Terrain

#include "src/game/terrain/RandomSpawnSet.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::RandomSpawnSet, "Aerivo.Terrain.RandomSpawnSet") {
    type.Base<Engine::SettingsAsset>();
}

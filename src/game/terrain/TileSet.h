#pragma once

#include "engine/core/Asset.h"
#include "engine/data/SettingsAsset.h"

namespace Engine {
class GameObject;
class RandomGenerator;
} // namespace Engine

namespace PelkCore::Resources {
class ResourceReference;
}

namespace Aerivo::Terrain {

// Chooses, with a slot's seeded generator, which tile template the world builds in an outline slot.
class TileSet : public Engine::SettingsAsset {
public:
    virtual void OnGenerateStart() = 0;
    // A template, a resource reference naming one, or both none when nothing can be chosen.
    virtual void GetPrefabToSpawn(Engine::RandomGenerator& random, Engine::Asset<Engine::GameObject>& prefab,
                                  Engine::Asset<PelkCore::Resources::ResourceReference>& resource) = 0;
};

} // namespace Aerivo::Terrain

#pragma once

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/data/SettingsAsset.h"

namespace Aerivo::Terrain {

// The runway-piece and airport templates of a biome; the runway controller creates both from them.
class AirportSettings : public Engine::SettingsAsset {
public:
    // A template whose root carries a Runway.
    Engine::Asset<Engine::GameObject> RunwayPrefab;
    // A template whose root carries an Airport.
    Engine::Asset<Engine::GameObject> AirportPrefab;
};

} // namespace Aerivo::Terrain

#pragma once

#include "src/game/terrain/BiomeType.h"

#include "engine/core/Asset.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Gradient.h"

namespace Engine {
class Mesh;
}

namespace Aerivo::Terrain {

class AirportSettings;

// The settings of one biome.
struct BiomeConfig {
    Terrain::BiomeType BiomeType = Terrain::BiomeType::Unknown;
    // The ground colours of the editor's mesh bake.
    Engine::Gradient Gradient;
    Engine::Asset<Engine::Mesh> DefaultGroundMesh;
    Engine::Color32 ForegroundColour;
    Engine::Asset<Engine::Mesh> ForegroundMesh;
    // The runway and airport templates of the biome.
    Engine::Asset<Terrain::AirportSettings> AirportSettings;
};

} // namespace Aerivo::Terrain

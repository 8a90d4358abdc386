#pragma once

#include "engine/core/Asset.h"

namespace Aerivo::Terrain {

class TileSet;

// One slot of the world's outline.
struct WorldOutlineData {
    Engine::Asset<Terrain::TileSet> TileSet;
    // The first tile of the world may be built in this slot.
    bool CanStartHere = false;
};

} // namespace Aerivo::Terrain

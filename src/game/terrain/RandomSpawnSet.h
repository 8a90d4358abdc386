#pragma once

#include "engine/data/SettingsAsset.h"

namespace Aerivo::Terrain {

// A weighted set of things a tile spawner places. Its entries and choice come with the tile spawners; the world
// resets its per-trip counts when it starts.
class RandomSpawnSet : public Engine::SettingsAsset {
public:
    // Resets the per-trip counts of the entries.
    virtual void OnNewTrip() {}
};

} // namespace Aerivo::Terrain

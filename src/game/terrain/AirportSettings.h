#pragma once

#include "engine/data/SettingsAsset.h"

namespace Aerivo::Terrain {

// The runway and airport templates of a biome. Its fields come with the runways.
class AirportSettings : public Engine::SettingsAsset {};

} // namespace Aerivo::Terrain

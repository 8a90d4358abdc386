#pragma once

#include "engine/data/SettingsAsset.h"

namespace Aerivo::Terrain {

// Where the editor's bake stores a tile's generated meshes; nothing reads it at run time.
class TileGeneratedMeshes : public Engine::SettingsAsset {};

} // namespace Aerivo::Terrain

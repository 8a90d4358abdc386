#pragma once

#include "engine/data/SettingsAsset.h"

namespace PelkMesh {

// Authored alongside animations by the editor tooling; carries nothing at run time.
class MeshAnimationAtlas : public Engine::SettingsAsset {};

} // namespace PelkMesh

#pragma once

namespace PelkMesh {

// Variable: the engine's scaled frame time; Fixed: one step of 1 / target frame rate per engine frame.
enum class MeshAnimatorFramerate { Variable = 0, Fixed = 1 };

} // namespace PelkMesh

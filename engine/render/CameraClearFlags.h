#pragma once

namespace Engine {

// Skybox clears to the background colour too: there is no sky.
enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

} // namespace Engine

#pragma once

namespace Engine {

// Which way a particle's quad faces: the rendering camera, the world's x-y plane, or the system's own
// x-y plane.
enum class ParticleSystemRenderSpace {
    View = 0,
    World = 1,
    Local = 2,
};

} // namespace Engine

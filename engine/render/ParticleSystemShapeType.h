#pragma once

namespace Engine {

// The volume new particles start in and the direction they leave it.
enum class ParticleSystemShapeType {
    Sphere = 0,  // anywhere inside the radius, outwards from the centre
    Cone = 4,    // on the base disc (local x-y plane), along +z spread out by the angle towards the rim
    Circle = 10, // inside the radius in the local x-y plane, outwards from the centre
};

} // namespace Engine

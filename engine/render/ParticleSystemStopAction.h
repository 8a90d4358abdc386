#pragma once

namespace Engine {

// What a particle system does to its object once it has stopped and its last particle has died.
enum class ParticleSystemStopAction {
    None = 0,
    Disable = 1,  // deactivates the object
    Destroy = 2,  // destroys the object
    Callback = 3, // calls OnParticleSystemStopped on the object's enabled behaviours
};

} // namespace Engine

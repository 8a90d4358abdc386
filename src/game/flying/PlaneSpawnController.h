#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo {
class IStory;
}

namespace Aerivo::Flying {

// Spawns the trip's plane in the flying scene. The spawning comes with the flight; until then it only keeps
// whether the last spawn was flipped, which the flying scene reads while no plane exists.
class PlaneSpawnController : public Engine::Behaviour {
public:
    // Spawns or removes the plane of the story's plane type (nothing until the spawning comes).
    virtual void OnPlaneDidChange(IStory* story) { (void)story; }
    virtual bool WasLastSpawnFlipped() const { return m_LastSpawnRoll; }
    void SetLastSpawnRoll(bool roll) { m_LastSpawnRoll = roll; }

private:
    ENGINE_TYPE_ACCESS(PlaneSpawnController);

    bool m_LastSpawnRoll = false;
};

} // namespace Aerivo::Flying

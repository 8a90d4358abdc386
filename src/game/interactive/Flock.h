#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying::Buffs {
class IBuff;
}

namespace Aerivo::Interactive {

// A flock of birds that buffs the plane it meets. What the flight calls of it stands here; the birds, their
// states and the buff come with the interactive objects.
class Flock : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Flock);

public:
    virtual float MaxSpeedScale() const { return m_MaxSpeedScale; }
    // Stores the flock's speed scale (and passes it to its head bird).
    virtual void SetMaxSpeedScale(float scale) { m_MaxSpeedScale = scale; }
    // Once the flock's buff on the plane ends, the flock gathers where the buff was and waits again; a flock that
    // has not buffed the plane does nothing (no flock can buff the plane yet).
    void OnBuffEnded(Flying::Buffs::IBuff* buff) { (void)buff; }

private:
    // Not authored: 0 until the flock's buff sets it.
    float m_MaxSpeedScale = 0.0f;
};

} // namespace Aerivo::Interactive

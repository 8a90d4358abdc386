#pragma once

#include "src/game/flying/PassengerReaction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkAudio {
class AudioSet;
}

namespace Aerivo::Interactive {

class ProjectileFall;

// Knocks the falling projectile on its object straight away from the plane that touches it; a once-bounce also
// flings it toward or away from the camera and then removes itself, so later contacts pass through.
class ProjectileFallBounce : public Engine::Behaviour {
public:
    bool BounceOnce() const { return m_BounceOnce; }
    void SetBounceOnce(bool once) { m_BounceOnce = once; }
    float BounceForce() const { return m_BounceForce; }
    void SetBounceForce(float force) { m_BounceForce = force; }
    float BounceForceZMin() const { return m_BounceForceZMin; }
    void SetBounceForceZMin(float z) { m_BounceForceZMin = z; }
    float BounceForceZMax() const { return m_BounceForceZMax; }
    void SetBounceForceZMax(float z) { m_BounceForceZMax = z; }
    Flying::PassengerReaction PassengerReactionOnCollide() const { return m_PassengerReactionOnCollide; }
    void SetPassengerReactionOnCollide(Flying::PassengerReaction reaction) { m_PassengerReactionOnCollide = reaction; }
    // The falling projectile on this object, looked up on first use.
    ProjectileFall* Projectile();
    // The audio set on this object, looked up on first use.
    PelkAudio::AudioSet* Audio();

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(ProjectileFallBounce);

    bool m_BounceOnce = false;
    float m_BounceForce = 0.2f;
    float m_BounceForceZMin = 0.5f;
    float m_BounceForceZMax = 2.0f;
    Flying::PassengerReaction m_PassengerReactionOnCollide = Flying::PassengerReaction::Unknown;
    Engine::Ref<ProjectileFall> m_Projectile;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
};

} // namespace Aerivo::Interactive

/*
 * Turns a plane's touch into a new velocity for the ProjectileFall on the same object. The contact
 * handler first filters out colliders that are not a plane's, then triggers the passenger
 * reaction, works out a direction from the two positions and hands the result to the projectile.
 * The projectile and the audio set are optional: without one of them the rest of the bounce still
 * happens.
 */
#include "src/game/interactive/ProjectileFallBounce.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"
#include "src/game/interactive/ProjectileFall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::ProjectileFallBounce, "Aerivo.Interactive.ProjectileFallBounce") {
    type.Base<Engine::Behaviour>()
        .Field("m_BounceOnce", &Self::m_BounceOnce)
        .Field("m_BounceForce", &Self::m_BounceForce)
        .Field("m_BounceForceZMin", &Self::m_BounceForceZMin)
        .Field("m_BounceForceZMax", &Self::m_BounceForceZMax)
        .Field("m_PassengerReactionOnCollide", &Self::m_PassengerReactionOnCollide)
        .Field("m_Projectile", &Self::m_Projectile)
        .Field("m_Audio", &Self::m_Audio);
}

namespace Aerivo::Interactive {

// A reference set in the authored data is kept; the object is searched only while the reference is
// empty.
ProjectileFall* ProjectileFallBounce::Projectile() {
    if (!m_Projectile) m_Projectile = GetComponent<ProjectileFall>();
    return m_Projectile.Get();
}

PelkAudio::AudioSet* ProjectileFallBounce::Audio() {
    if (!m_Audio) m_Audio = GetComponent<PelkAudio::AudioSet>();
    return m_Audio.Get();
}

void ProjectileFallBounce::OnTriggerEnter2D(Engine::Collider2D* other) {
    Flying::PlaneController* plane = PlaneContact::AnyCollider(other);
    if (!plane) return;
    plane->DoPassengerReaction(m_PassengerReactionOnCollide, false);
    Engine::Vector3 d = GetTransform()->Position() - plane->GetTransform()->Position();
    // Depth is removed before normalizing, so a gap in z between plane and projectile does not
    // weaken the sideways push.
    d.z = 0.0f;
    d = d.Normalized();
    if (m_BounceOnce) {
        const bool towardCamera = Engine::Random::Value() > 0.5f;
        // Set after normalizing, so z adds to the push and is still scaled by the bounce force:
        // with the defaults, a z of 2 becomes 2 * 0.2 = 0.4 units per frame.
        d.z = towardCamera ? Engine::Random::Range(-m_BounceForceZMin, -m_BounceForceZMax)
                           : Engine::Random::Range(m_BounceForceZMin, m_BounceForceZMax);
        Engine::Object::Destroy(this);
    }
    if (ProjectileFall* projectile = Projectile()) projectile->SetVelocity(d * m_BounceForce);
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Audio_OnImpact");
}

} // namespace Aerivo::Interactive

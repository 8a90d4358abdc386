/*
 * Declares an action that keeps a particle system and a burst size, both settable from code, and
 * uses them when it is started.
 */
#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class ParticleSystem;
class Transform;
} // namespace Engine

namespace Aerivo::Interactive {

// Throws a burst: its particle system emits ShootAmount particles at once on every start.
class InteractiveObjectShootParticlesShirukenAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    Engine::Transform* Transform();
    Engine::ParticleSystem* ParticleSystem() const { return m_ParticleSystem.Get(); }
    // Passing null is allowed and turns later starts into no-ops.
    void SetParticleSystem(Engine::ParticleSystem* system) { m_ParticleSystem = system; }
    int ShootAmount() const { return m_ShootAmount; }
    void SetShootAmount(int amount) { m_ShootAmount = amount; }

    void Execute() override;
    // Does the same as the plain start; the plane has no influence on the burst.
    void Execute(Flying::PlaneController* planeController) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectShootParticlesShirukenAction);

    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<Engine::ParticleSystem> m_ParticleSystem;
    // Read at each start, so a new amount applies from the next burst.
    int m_ShootAmount = 100;
};

} // namespace Aerivo::Interactive

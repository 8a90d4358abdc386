/*
 * Each start, with or without a plane, asks the assigned particle system for one burst of the set
 * amount.
 */
#include "src/game/interactive/InteractiveObjectShootParticlesShirukenAction.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/render/ParticleSystem.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectShootParticlesShirukenAction,
            "Aerivo.Interactive.InteractiveObjectShootParticlesShirukenAction") {
    type.Base<Engine::Behaviour>()
        .Field("m_ParticleSystem", &Self::m_ParticleSystem)
        .Field("m_ShootAmount", &Self::m_ShootAmount);
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectShootParticlesShirukenAction::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void InteractiveObjectShootParticlesShirukenAction::Execute() {
    // The system is not searched for on the object or its children: it has to be assigned, and
    // without one a start does nothing.
    if (m_ParticleSystem) m_ParticleSystem->Emit(m_ShootAmount);
}

void InteractiveObjectShootParticlesShirukenAction::Execute(Flying::PlaneController*) {
    Execute();
}

} // namespace Aerivo::Interactive

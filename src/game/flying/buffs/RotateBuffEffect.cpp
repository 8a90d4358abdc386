/*
 * Spins the target about its forward axis while the plane's flight is switched off. Start claims
 * the flight and picks the direction, update turns the target and adds up the angle until the
 * total is reached, and end gives the flight back.
 */
#include "src/game/flying/buffs/RotateBuffEffect.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::Buffs::RotateBuffEffect, "Aerivo.Flying.Buffs.RotateBuffEffect") {
    type.Base<Aerivo::Flying::Buffs::BaseBuffEffect>()
        .Field("m_TotalRotation", &Self::m_TotalRotation)
        .Field("m_RotationSpeed", &Self::m_RotationSpeed);
}

namespace Aerivo::Flying::Buffs {

namespace {

// Null for a missing target, a missing transform or a target that is not a plane. Such a target
// with a transform still spins, but no flight is switched.
PlaneController* PlaneOf(IBuffable* target) {
    Engine::Transform* transform = target ? target->Transform() : nullptr;
    return transform ? transform->GetGameObject()->GetComponent<PlaneController>() : nullptr;
}

} // namespace

void RotateBuffEffect::OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) {
    BaseBuffEffect::OnBuffEffectStart(buff, target, source);
    PlaneController* plane = PlaneOf(target);
    if (!plane) return;
    if (!plane->DisableFlight()) {
        // Another spin holds the flight: this one ends at once, and its end lets the plane fly again.
        BuffController::Instance()->RemoveBuff(buff, target);
        return;
    }
    // Flying towards positive x reverses the spin. Total and speed are negated together so that
    // their signs keep their relation.
    if (plane->Velocity().x > 0.0f) {
        m_TotalRotation = -m_TotalRotation;
        m_RotationSpeed = -m_RotationSpeed;
    }
}

void RotateBuffEffect::OnBuffEffectUpdate(IBuff* buff, IBuffable* target) {
    BaseBuffEffect::OnBuffEffectUpdate(buff, target);
    Engine::Transform* transform = target ? target->Transform() : nullptr;
    if (!transform) return;
    const float angle = m_RotationSpeed * Engine::Time::DeltaTime();
    transform->Rotate(Engine::Vector3::Forward(), angle, Engine::Transform::Space::Self);
    m_RotatedAmount += angle;
    // Magnitudes are compared because a reversed spin sums to a negative angle. With a total of
    // -360 and a speed of -500, frames of 0.1 seconds add -50 each, and the eighth reaches -400
    // and ends the buff.
    if (std::fabs(m_RotatedAmount) >= std::fabs(m_TotalRotation)) BuffController::Instance()->RemoveBuff(buff, target);
}

void RotateBuffEffect::OnBuffEffectEnd(IBuff* buff, IBuffable* target) {
    BaseBuffEffect::OnBuffEffectEnd(buff, target);
    if (PlaneController* plane = PlaneOf(target)) plane->EnableFlight();
}

} // namespace Aerivo::Flying::Buffs

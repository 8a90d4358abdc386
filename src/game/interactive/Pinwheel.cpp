/*
 * Turns a rotator on and off from two sources, a plane collider inside the trigger and a timed
 * routine started by a touch, and bends the sound's pitch to the wheel's speed every frame. Both
 * sources go through SetRotating and share m_ColliderRef: the trigger methods set and clear it,
 * and the routine reads it before it switches the wheel off.
 */
#include "src/game/interactive/Pinwheel.h"

#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/routine/Seconds.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Interactive::Pinwheel, "Aerivo.Interactive.Pinwheel") {
    type.Base<Engine::Behaviour>()
        .Field("m_Rotator", &Self::m_Rotator)
        .Field("m_SpinTimeOnTouch", &Self::m_SpinTimeOnTouch)
        .Field("m_Sound", &Self::m_Sound);
}

namespace Aerivo::Interactive {

void Pinwheel::Start() {
    SetRotating(false);
}

void Pinwheel::SetRotating(bool on) {
    if (m_Rotator) m_Rotator->SetRotate(on);
}

void Pinwheel::Update() {
    Engine::AudioSource* sound = m_Sound.Get();
    if (!sound || !m_Rotator) return;
    if (m_Rotator->Rotate()) {
        const float max = m_Rotator->MaxRotationSpeed();
        // A wheel with no top speed has nothing to follow.
        if (max != 0) sound->SetPitch(std::abs(m_Rotator->CurrentRotationSpeed()) / max);
    } else {
        // Takes a share of the pitch equal to the frame time, so it fades smoothly: at 0.02 s a
        // pitch of 1 goes to 0.98, then 0.9604.
        sound->SetPitch(sound->Pitch() - sound->Pitch() * Engine::Time::DeltaTime());
    }
}

void Pinwheel::OnTriggerEnter2D(Engine::Collider2D* other) {
    // The first plane collider to enter is held, and others are ignored while it is.
    if (m_ColliderRef || !PlaneContact::AnyCollider(other)) return;
    m_ColliderRef = other;
    SetRotating(true);
}

void Pinwheel::OnTriggerExit2D(Engine::Collider2D* other) {
    if (!other || other != m_ColliderRef.Get()) return;
    m_ColliderRef = nullptr;
    SetRotating(false);
}

void Pinwheel::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) {
    // A new tap restarts the full time; an earlier routine left running would switch the wheel off
    // too soon.
    StopAllRoutines();
    StartRoutine(EnableWheelForDuration(), "EnableWheelForDuration");
}

Engine::Routine Pinwheel::EnableWheelForDuration() {
    SetRotating(true);
    co_await Engine::Seconds(m_SpinTimeOnTouch);
    if (!m_ColliderRef) SetRotating(false);
}

} // namespace Aerivo::Interactive

/*
 * Takes a pickup from contact or tap through to the wait that follows it. Both entry points check
 * IsReady and then call ApplyBuff; if the buff controller accepts, OnBuffApplied plays the sound,
 * sets the next trigger time and, for a positive duration, starts the hiding routine. That routine
 * only changes the target scale: Update moves the real scale towards it on a spring and derives
 * visibility from the size. Readiness follows the clock alone, not the size.
 */
#include "src/game/flying/buffs/PowerupSensor.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/flying/buffs/IBuffable.h"
#include "src/touch/CameraUtils.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Seconds.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Flying::Buffs::PowerupSensor, "Aerivo.Flying.Buffs.PowerupSensor") {
    type.Base<Engine::Behaviour>()
        .Field("m_BuffPrefab", &Self::m_BuffPrefab)
        .Field("m_BuffGroupPrefab", &Self::m_BuffGroupPrefab)
        .Field("m_DisableDuration", &Self::m_DisableDuration)
        .Field("m_IsTappable", &Self::m_IsTappable);
}

namespace Aerivo::Flying::Buffs {

using Engine::Vector3;

PelkAudio::AudioSet* PowerupSensor::Audio() {
    // The flag is kept apart from the reference so that a sensor without an audio set is searched
    // only once.
    if (!m_AudioSearched) {
        m_Audio = GetComponentInChildren<PelkAudio::AudioSet>();
        m_AudioSearched = true;
    }
    return m_Audio.Get();
}

Engine::Transform* PowerupSensor::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Vector3 PowerupSensor::Scale() {
    return Transform()->LocalScale();
}

void PowerupSensor::SetScale(const Vector3& scale) {
    Transform()->SetLocalScale(scale);
}

void PowerupSensor::ResetToDefaults() {
    const PowerupSensor initial;
    m_BuffPrefab = {};
    m_BuffGroupPrefab = {};
    m_DisableDuration = initial.m_DisableDuration;
    m_IsTappable = initial.m_IsTappable;
}

bool PowerupSensor::IsReady() const {
    return Engine::Time::Time() >= m_MinNextTriggerTime;
}

// --- life cycle -------------------------------------------------------------------------------------------------

void PowerupSensor::Start() {
    // The authored scale must be read before it is overwritten with zero; it is the size that
    // HideRoutine restores.
    m_StartScale = Scale();
    m_TargetScale = m_StartScale;
    SetScale(ZeroScale());
    // SetVisible returns early when nothing changes, so the state is set to true first to make the
    // next call really switch the renderers off.
    m_IsVisible = true;
    SetVisible(false);
}

void PowerupSensor::OnEnable() {
    RegisterTouch();
}

void PowerupSensor::OnDisable() {
    UnregisterTouch();
}

void PowerupSensor::RegisterTouch() {
    if (m_TouchRegistered || !IsTappable() || !Engine::Application::IsPlaying()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance()) {
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), TouchPriority, true);
        m_TouchRegistered = true;
    }
}

void PowerupSensor::UnregisterTouch() {
    if (!m_TouchRegistered) return;
    // Cleared even when no dispatcher is left, so that a later enable registers again.
    m_TouchRegistered = false;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
}

void PowerupSensor::Update() {
    UpdateScale();
}

// --- appearance ---------------------------------------------------------------------------------------------------

void PowerupSensor::UpdateScale() {
    const float dt = Engine::Time::DeltaTime();
    Vector3 scale = Scale();
    // From rest at 0 with a target of 1 and a frame of 0.02 seconds, the velocity becomes 2, the
    // damping of 0.88 leaves 1.76, and the scale grows to about 0.035.
    m_ScaleVelocity += (m_TargetScale - scale) * 2.0f;
    // The clamp lets one frame take at most half of the velocity, a bound reached at frames of
    // 1/12 second; a long frame therefore cannot reverse it.
    m_ScaleVelocity *= 1.0f - Engine::Mathf::Clamp(dt * 6.0f, 0.0f, 0.5f);
    scale += m_ScaleVelocity * dt;
    // The spring can overshoot while shrinking, and a negative scale would mirror the object.
    scale = {std::max(scale.x, 0.0f), std::max(scale.y, 0.0f), std::max(scale.z, 0.0f)};
    SetScale(scale);
    // Only x and y count, because ZeroScale keeps z at 1. With equal x and y the sensor shows
    // above a scale of about 0.022.
    SetVisible(scale.x * scale.x + scale.y * scale.y > VisibleSqrSize);
    if (!m_IsVisible) {
        // Out of sight it waits at its target, so that it reappears from there.
        SetScale(m_TargetScale);
        m_ScaleVelocity = Vector3::Zero();
    }
}

void PowerupSensor::SetVisible(bool show) {
    if (show == m_IsVisible) return;
    for (Engine::MeshRenderer* renderer : GetComponentsInChildren<Engine::MeshRenderer>(true))
        renderer->SetEnabled(show);
    m_IsVisible = show;
}

void PowerupSensor::Hide(float hideDuration) {
    StartRoutine(HideRoutine(hideDuration), "Hide");
}

Engine::Routine PowerupSensor::HideRoutine(float hideDuration) {
    m_TargetScale = ZeroScale();
    // The shrinking happens within this wait, which has the same length as the one in
    // StartDisableTime, so the sensor starts to grow back at about the time it is ready again.
    co_await Engine::Seconds(hideDuration);
    m_TargetScale = m_StartScale;
}

// --- pickups ------------------------------------------------------------------------------------------------------

void PowerupSensor::OnTriggerEnter2D(Engine::Collider2D* other) {
    // A contact that begins during the wait is dropped and not remembered: the plane has to leave
    // and enter again.
    if (!other || !IsReady()) return;
    // A collider with no buffable above it gives null, which ApplyBuff ignores.
    ApplyBuff(other->GetComponentInParent<IBuffable>());
}

bool PowerupSensor::OnTouchBegan(PelkTouch::Touch& touch) {
    Flying::CameraController* cameras = Flying::CameraController::Current();
    if (!IsReady() || !cameras || !cameras->Camera()) return false;
    // The touch is turned into a world point with the sensor's own transform as reference, so that
    // it can be tested against the colliders in x and y.
    const Vector3 point = PelkTouch::CameraUtils::TouchToWorldPoint(touch, Transform(), cameras->Camera());
    bool hit = false;
    for (Engine::Collider2D* collider : GetComponentsInChildren<Engine::Collider2D>()) {
        if (collider->IsActiveAndEnabled() && collider->OverlapPoint({point.x, point.y})) {
            hit = true;
            break;
        }
    }
    if (!hit) return false;
    // Claimed also when the plane cannot take the buff: the tap was meant for the power-up.
    ApplyBuff(PlaneController::Current());
    return true;
}

void PowerupSensor::ApplyBuff(IBuffable* buffable) {
    if (!buffable) return;
    if (!BuffController::Instance()->ApplyBuff(buffable, Transform(), BuffPrefab().get(), BuffGroupPrefab().get()))
        return;
    OnBuffApplied(buffable);
}

void PowerupSensor::OnBuffApplied(IBuffable* buffable) {
    (void)buffable;
    if (PelkAudio::AudioSet* audio = Audio()) audio->Play(SoundCollect);
    StartDisableTime();
    // Zero needs no hiding, and for a negative duration StartDisableTime has already asked for the
    // object's destruction.
    if (DisableDuration() > 0.0f) Hide(DisableDuration());
}

void PowerupSensor::StartDisableTime() {
    // A pickup at 20 seconds with a duration of 3 makes the sensor ready from 23 on, that moment
    // included.
    m_MinNextTriggerTime = Engine::Time::Time() + DisableDuration();
    if (DisableDuration() < 0.0f) Engine::Object::Destroy(GetGameObject());
}

} // namespace Aerivo::Flying::Buffs

/*
 * Runs a bubble as a state machine stepped by Update: it waits, idle or launched, then absorbs a
 * plane, contains it and pops. State changes go through SetState, where OnLeave releases a held
 * plane before OnEnter sets up the new state. A trigger contact leads to Absorb, which switches
 * the plane's own flight off; HoldPlane then moves plane and bubble together until a limit or a
 * tap ends the hold. m_Velocity is shared by drifting, launching, carrying and popping, so motion
 * carries over from one state to the next.
 */
#include "src/game/interactive/BubblePlaneController.h"

#include "src/audio/AudioPlayer.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/touch/CameraUtils.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

// Lists tuning values, the two child transforms and the buff; run state such as m_State, m_Plane
// and the timers is left out.
ENGINE_TYPE(Aerivo::Interactive::BubblePlaneController, "Aerivo.Interactive.BubblePlaneController") {
    type.Base<Engine::Behaviour>()
        .Field("m_RotateTransform", &Self::m_RotateTransform)
        .Field("m_ScaleTransform", &Self::m_ScaleTransform)
        .Field("m_TouchPriority", &Self::m_TouchPriority)
        .Field("m_DriftWhenIdle", &Self::m_DriftWhenIdle)
        .Field("m_MaxDriftSpeed", &Self::m_MaxDriftSpeed)
        .Field("m_DriftFactor", &Self::m_DriftFactor)
        .Field("m_MaxDriftDistance", &Self::m_MaxDriftDistance)
        .Field("m_LaunchDampScale", &Self::m_LaunchDampScale)
        .Field("m_Duration", &Self::m_Duration)
        .Field("m_Speed", &Self::m_Speed)
        .Field("m_SpeedScale", &Self::m_SpeedScale)
        .Field("m_GravityScale", &Self::m_GravityScale)
        .Field("m_RotationAmplitude", &Self::m_RotationAmplitude)
        .Field("m_RotationFrequency", &Self::m_RotationFrequency)
        .Field("m_WobbleScale", &Self::m_WobbleScale)
        .Field("m_WobbleStrength", &Self::m_WobbleStrength)
        .Field("m_WobbleDampScale", &Self::m_WobbleDampScale)
        .Field("m_Buff", &Self::m_Buff);
}

namespace Aerivo::Interactive {

using Engine::Vector2;
using Engine::Vector3;
using BubbleState = BubblePlaneController::BubblePlaneControllerState;

namespace {

float Now() {
    return Engine::Time::Time();
}

} // namespace

// Gate for Launch and Absorb. Unknown counts as waiting, so a bubble may be launched before Start
// has run.
bool BubblePlaneController::IsWaiting() const {
    return m_State == BubbleState::Unknown || m_State == BubbleState::Idle || m_State == BubbleState::Launched;
}

bool BubblePlaneController::IsActive() const {
    return m_State == BubbleState::AbsorbPlane || m_State == BubbleState::ContainPlane;
}

Engine::Transform* BubblePlaneController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkAudio::AudioSet* BubblePlaneController::Audio() {
    if (!m_Audio) m_Audio = GetComponentInChildren<PelkAudio::AudioSet>();
    return m_Audio.Get();
}

Engine::Collider2D* BubblePlaneController::Collider() {
    if (!m_Collider) m_Collider = GetComponentInChildren<Engine::Collider2D>();
    return m_Collider.Get();
}

// The downcast holds because Absorb is the one place that stores an object here, and it stores a
// PlaneController. Null once the plane has been handed back.
Flying::PlaneController* BubblePlaneController::Plane() const {
    return static_cast<Flying::PlaneController*>(m_Plane.Get());
}

float BubblePlaneController::StateTime() const {
    return Now() - m_StateStartTime;
}

// Keeps running from AbsorbPlane into ContainPlane, whereas StateTime restarts at every state
// change.
float BubblePlaneController::AbsorbTime() const {
    return Now() - m_AbsorbStartTime;
}

float BubblePlaneController::Age() const {
    return Now() - m_StartTime;
}

// Without a scale transform the scale reads as one, and SetScale does nothing.
Vector2 BubblePlaneController::Scale() const {
    const Engine::Transform* scale = m_ScaleTransform.Get();
    if (!scale) return Vector2::One();
    const Vector3 local = scale->LocalScale();
    return {local.x, local.y};
}

void BubblePlaneController::SetScale(const Vector2& scale) {
    Engine::Transform* transform = m_ScaleTransform.Get();
    if (transform) transform->SetLocalScale({scale.x, scale.y, transform->LocalScale().z});
}

bool BubblePlaneController::DisableDrift(const Engine::GameObject* object) {
    const auto* bubble = object ? object->GetComponent<BubblePlaneController>() : nullptr;
    return bubble && !bubble->m_DriftWhenIdle;
}

// The order matters: OnLeave still sees the old m_State, and the start time is set before OnEnter
// so that StateTime begins at zero. Setting the current state again is ignored, so a second pop
// does not repeat the sound, the particles or the Destroy call.
void BubblePlaneController::SetState(BubbleState state) {
    if (state == m_State) return;
    const BubbleState old = m_State;
    OnLeave(old, state);
    m_State = state;
    m_StateStartTime = Now();
    OnEnter(state);
}

// Undoes the shrinking and pulsing by setting the scale to one, then gives flight back. Clearing
// m_Plane makes a repeated call harmless and stops ScaleSpring from scaling a released plane.
void BubblePlaneController::HandBackPlane() {
    Flying::PlaneController* plane = Plane();
    if (!plane) return;
    plane->GetTransform()->SetLocalScale(Vector3::One());
    plane->EnableFlight();
    m_Plane = nullptr;
}

void BubblePlaneController::OnLeave(BubbleState oldState, BubbleState newState) {
    // The first state change of all, from Start, Launch or Absorb, fixes the start of the wobble
    // clock and the resting size that ScaleSpring aims for.
    if (oldState == BubbleState::Unknown) {
        m_StartTime = Now();
        m_OriginalScale = m_TargetScale = Scale();
    }
    // The step from AbsorbPlane to ContainPlane keeps the plane; every other way out of the two
    // holding states releases it.
    if (oldState == BubbleState::ContainPlane ||
        (oldState == BubbleState::AbsorbPlane && newState != BubbleState::ContainPlane))
        HandBackPlane();
}

void BubblePlaneController::OnEnter(BubbleState newState) {
    switch (newState) {
        case BubbleState::Unknown:
        case BubbleState::Idle:
            // Drift picks its targets around this point, so a launched bubble that comes to rest
            // roams where it stopped, not where it was spawned.
            m_DriftStartPosition = Transform()->Position();
            break;
        case BubbleState::AbsorbPlane: {
            Flying::PlaneController* plane = Plane();
            if (!plane) break;
            m_AbsorbStartTime = Now();
            // Bubble and plane meet at the mean of their velocities: (0.5, 0) and (8, 2) give
            // (4.25, 1). HoldPlane then pulls the speed towards m_Speed.
            m_Velocity = (m_Velocity + plane->Velocity()) * 0.5f;
            m_InitialPlaneRotation = plane->Rotation();
            // Bounds are taken before the plane is shrunk below, so the bubble grows to the
            // plane's full size. Bounds of 3 by 1.5 give a round target of 3 by 3.
            const Engine::Bounds bounds = plane->Bounds();
            const Vector3 size = bounds.Size();
            const float s = std::max(size.x, size.y);
            m_TargetScale = {s, s};
            m_OriginalScale = Scale();
            Engine::Transform* planeTransform = plane->GetTransform();
            planeTransform->SetLocalScale({0.8f, 0.8f, 0.8f});
            // Stores the centre of the bounds in the plane's local space, so HoldPlane can find it
            // again as the plane moves and turns. It is computed after the scale is set because
            // the conversion depends on it.
            m_TargetOffset = planeTransform->InverseTransformPoint(bounds.center);
            if (Engine::Transform* rotate = m_RotateTransform.Get()) {
                const Vector3 d =
                    Vector3(bounds.center.x, bounds.center.y, planeTransform->Position().z) - rotate->Position();
                rotate->SetLocalEulerAngles({0.0f, 0.0f, std::atan2(d.y, d.x) * Engine::Mathf::Rad2Deg});
            }
            // Kicks the spring so that the bubble visibly gulps: with a strength of 8 the scale
            // velocity changes by (-16, 8), narrower and taller at first.
            m_ScaleVelocity = m_ScaleVelocity + Vector2(-2.0f * m_WobbleStrength, m_WobbleStrength);
            if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Absorb");
            if (auto* trigger = GetComponentInChildren<Moments::MomentTrigger>()) {
                trigger->SaveMoment();
                if (const Engine::Asset<Moments::MomentInfo>& info = trigger->GetMomentInfo())
                    plane->DoPassengerReaction(info->PassengerReaction(), false);
            }
            break;
        }
        case BubbleState::ContainPlane:
            if (PelkAudio::AudioSet* audio = Audio()) audio->Play("Loop");
            break;
        case BubbleState::Pop: {
            // The object has to outlive both the sound and the burst, so the longer one sets the
            // delay: a 0.6 second clip with 1 second of particles gives 1 second. With neither,
            // the delay stays 0.
            float delay = 0.0f;
            if (PelkAudio::AudioSet* audio = Audio()) {
                if (PelkAudio::AudioPlayer* player = audio->Play("Pop"); player && player->Source()->Clip())
                    delay = player->Source()->Clip()->Length();
            }
            if (auto* particles = GetComponentInChildren<Engine::ParticleSystem>()) {
                // Fits the burst to the current size: a bubble grown from 1 to 1.5 emits from a
                // radius 1.5 times as large. A zero original width would divide by zero, so it
                // keeps the radius.
                const float ratio = m_OriginalScale.x != 0.0f ? Scale().x / m_OriginalScale.x : 1.0f;
                particles->Shape().radius *= ratio;
                particles->Emit(particles->Main().maxParticles);
                delay = std::max(delay, particles->Main().duration);
            }
            // Hides the visual at once, while the object itself lives on until the delay has
            // passed.
            if (Engine::Transform* scale = m_ScaleTransform.Get()) scale->GetGameObject()->SetActive(false);
            OnPop();
            Engine::Object::Destroy(GetGameObject(), delay);
            break;
        }
        case BubbleState::Launched:
            break;
    }
}

void BubblePlaneController::Launch(const Vector2& velocity) {
    if (!IsWaiting()) return;
    m_Velocity = velocity;
    SetState(BubbleState::Launched);
}

void BubblePlaneController::Absorb(Flying::PlaneController* plane) {
    // DisableFlight comes last in the condition because it acts on the plane: a bubble that is not
    // waiting must not switch flight off. If it refuses, nothing is captured.
    if (!IsWaiting() || !plane || !plane->DisableFlight()) return;
    for (BubblePlaneController* other : plane->GetComponentsInChildren<BubblePlaneController>(false))
        if (other != this && other->IsActiveAndEnabled()) other->SetState(BubbleState::Pop);
    // Has to be set before the state change, since OnEnter reads the plane through Plane() and
    // would skip the whole setup without it.
    m_Plane = plane;
    SetState(BubbleState::AbsorbPlane);
    const Vector3 at = Transform()->Position();
    Transform()->SetPosition({at.x, at.y, 0.0f});
    OnAbsorb(plane);
}

void BubblePlaneController::OnAbsorb(Flying::PlaneController* plane) {
    if (!m_Buff) return;
    if (Flying::Buffs::BuffController* buffs = Flying::Buffs::BuffController::Instance())
        m_CurrentAppliedBuff = buffs->ApplyBuff(plane, Transform(), m_Buff.get(), nullptr);
}

void BubblePlaneController::OnPop() {
    if (!m_CurrentAppliedBuff) return;
    // Takes the current plane because OnLeave has already cleared m_Plane by the time a pop gets
    // here.
    if (Flying::Buffs::BuffController* buffs = Flying::Buffs::BuffController::Instance())
        buffs->RemoveBuff(m_CurrentAppliedBuff, Flying::PlaneController::Current());
    m_CurrentAppliedBuff = nullptr;
}

void BubblePlaneController::Start() {
    if (m_State == BubbleState::Unknown) SetState(BubbleState::Idle);
}

void BubblePlaneController::Update() {
    const float dt = Engine::Time::DeltaTime();
    switch (m_State) {
        case BubbleState::Unknown:
            break;
        case BubbleState::Idle:
            if (m_DriftWhenIdle) Drift(dt);
            ScaleSpring(dt);
            if (m_Duration > 0.0f && StateTime() > m_Duration) SetState(BubbleState::Pop);
            break;
        case BubbleState::Launched:
            LaunchMotion(dt);
            // LaunchMotion may have changed the state. A bubble that just popped is left at its
            // size; one that just came to rest still gets its spring step.
            if (m_State == BubbleState::Launched || m_State == BubbleState::Idle) ScaleSpring(dt);
            break;
        case BubbleState::AbsorbPlane:
            if (Plane()) HoldPlane(dt);
            break;
        case BubbleState::ContainPlane:
            if (Flying::PlaneController* plane = Plane()) {
                HoldPlane(dt);
                const float altitude = plane->Altitude();
                // StateTime counts from the start of ContainPlane, so the second spent absorbing
                // comes on top: a duration of 4 holds the plane for about 5 seconds. A duration of
                // zero or less turns the timeout off.
                if ((m_Duration > 0.0f && StateTime() > m_Duration) || altitude < 5.0f || altitude > 100.0f)
                    SetState(BubbleState::Pop);
            } else {
                SetState(BubbleState::Pop);
            }
            break;
        case BubbleState::Pop: {
            m_Velocity = m_Velocity * Engine::Mathf::Clamp01(1.0f - 2.0f * dt);
            const Vector3 at = Transform()->Position();
            Transform()->SetPosition({at.x + m_Velocity.x * dt, at.y + m_Velocity.y * dt, at.z});
            break;
        }
    }
    // Read again after the switch, because a pop there has released the plane. The depth then
    // eases to 0 instead of to 0.1 under the plane's z, closing roughly 63 percent of the gap each
    // second.
    Flying::PlaneController* plane = Plane();
    const float goal = plane ? plane->GetTransform()->Position().z - 0.1f : 0.0f;
    Vector3 at = Transform()->Position();
    at.z += (goal - at.z) * Engine::Mathf::Clamp01(dt);
    Transform()->SetPosition(at);
}

void BubblePlaneController::Drift(float dt) {
    Vector3 at = Transform()->Position();
    const float maxDistance = m_MaxDriftDistance;
    // Draws a new target when the bubble has strayed too far or is within about 0.7 units of the
    // old one (the square root of 0.5). Targets lie within the maximum distance of the start, so a
    // stray is drawn back.
    if ((at - m_DriftStartPosition).SqrMagnitude() > maxDistance * maxDistance ||
        (at - m_DriftTarget).SqrMagnitude() < 0.5f) {
        const Vector2 p = Engine::Random::InsideUnitCircle();
        m_DriftTarget = m_DriftStartPosition + Vector3(p.x * maxDistance, p.y * maxDistance, 0.0f);
    }
    m_Velocity = m_Velocity + Vector2(m_DriftTarget.x - at.x, m_DriftTarget.y - at.y) * m_DriftFactor;
    if (m_Velocity.Magnitude() > m_MaxDriftSpeed) m_Velocity = m_Velocity.Normalized() * m_MaxDriftSpeed;
    at.x += m_Velocity.x * dt;
    at.y += m_Velocity.y * dt;
    Transform()->SetPosition(at);
}

void BubblePlaneController::LaunchMotion(float dt) {
    // Damping is clamped so that a long frame stops the bubble rather than reversing it. With a
    // damp scale of 1, a launch at speed 5 takes about 3.9 seconds to fall under 0.1, where it
    // turns idle.
    m_Velocity = m_Velocity * Engine::Mathf::Clamp01(1.0f - m_LaunchDampScale * dt);
    Vector3 at = Transform()->Position();
    at.x += m_Velocity.x * dt;
    at.y += m_Velocity.y * dt;
    Transform()->SetPosition(at);
    if (at.y > 100.0f)
        SetState(BubbleState::Pop);
    else if (m_Velocity.SqrMagnitude() < 0.01f)
        SetState(BubbleState::Idle);
}

void BubblePlaneController::ScaleSpring(float dt) {
    const float t = (Now() - m_StartTime) * 2.0f * Engine::Mathf::PI;
    // The axes wobble at 0.73 and 0.61 cycles per second, so they slip in and out of step. A
    // target of 2 with a wobble scale of 0.05 moves between 1.9 and 2.1.
    const Vector2 goal(m_TargetScale.x * (1.0f + m_WobbleScale * std::sin(0.73f * t)),
                       m_TargetScale.y * (1.0f + m_WobbleScale * std::sin(0.61f * t)));
    m_ScaleVelocity = m_ScaleVelocity * Engine::Mathf::Clamp01(1.0f - m_WobbleDampScale * dt);
    m_ScaleVelocity = m_ScaleVelocity + (goal - Scale()) * m_WobbleStrength;
    SetScale(Scale() + m_ScaleVelocity * dt);
    if (Flying::PlaneController* plane = Plane()) {
        // The absolute sine repeats every 2 seconds and takes the plane's scale from 0.85 to 0.93
        // and back, replacing the 0.8 set on capture.
        const float s = PLANE_SCALE_BASE + PLANE_SCALE_ADDER * std::fabs(std::sin(0.25f * t));
        plane->GetTransform()->SetLocalScale({s, s, s});
    }
}

// Follow, plane velocity, plane position, plane rotation and the scale spring, in this order.
void BubblePlaneController::HoldPlane(float dt) {
    Flying::PlaneController* plane = Plane();
    Engine::Transform* planeTransform = plane->GetTransform();
    const Vector3 target = planeTransform->TransformPoint(m_TargetOffset);
    // The state time is the blend weight, so the bubble closes in gently at first and sits right
    // on the target from one second on.
    Transform()->SetPosition(Vector3::Lerp(Transform()->Position(), target, Engine::Mathf::Clamp01(StateTime())));
    const bool settled = m_State == BubbleState::AbsorbPlane && StateTime() >= 1.0f;

    m_Velocity = m_Velocity + Engine::Physics2D::Gravity() * (m_GravityScale * dt);
    // Changes the speed but not the direction: with a target of 2 and a scale of 0.5, speed 6
    // becomes 4, then 3. The negative default gravity scale bends the path upward meanwhile.
    m_Velocity = m_Velocity + m_Velocity.Normalized() * ((m_Speed - m_Velocity.Magnitude()) * m_SpeedScale);
    plane->SetVelocity(m_Velocity);
    const Vector3 at = planeTransform->Position();
    planeTransform->SetPosition({at.x + m_Velocity.x * dt, at.y + m_Velocity.y * dt, at.z});
    // Timed from the capture, so the swing starts at the plane's own angle and runs on unbroken
    // into ContainPlane. The defaults reach +30 degrees after 1 second and -30 after 3.
    plane->SetRotation(m_InitialPlaneRotation +
                       m_RotationAmplitude *
                           std::sin(2.0f * Engine::Mathf::PI * m_RotationFrequency * (Now() - m_AbsorbStartTime)));
    ScaleSpring(dt);
    // Done last, so the frame's motion and spring finish before ContainPlane resets the state
    // time.
    if (settled) SetState(BubbleState::ContainPlane);
}

bool BubblePlaneController::OnTouchBegan(PelkTouch::Touch& touch) {
    Flying::CameraController* cameraController = Flying::CameraController::Current();
    Engine::Collider2D* collider = Collider();
    if (!cameraController || !collider) return false;
    const Vector3 point = PelkTouch::CameraUtils::TouchToWorldPoint(touch, Transform(), cameraController->Camera());
    if (!collider->OverlapPoint({point.x, point.y})) return false;
    // Works in any state; if a plane is held, leaving the state hands it back.
    SetState(BubbleState::Pop);
    return true;
}

void BubblePlaneController::OnTouchMoved(PelkTouch::Touch&) {}

void BubblePlaneController::OnTouchEnded(PelkTouch::Touch&) {}

void BubblePlaneController::OnTouchCancelled(PelkTouch::Touch& touch) {
    OnTouchEnded(touch);
}

void BubblePlaneController::OnTravelSpawned(Flying::TravelSpawnController*, Flying::TravelSpawnConfig*) {}

std::function<bool(float)> BubblePlaneController::CanBeDistanceCulled() {
    if (IsActive()) return NeverCulled();
    return {};
}

void BubblePlaneController::OnEnable() {
    if (!Engine::Application::IsPlaying()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), m_TouchPriority, true);
}

void BubblePlaneController::OnDisable() {
    if (!Engine::Application::IsPlaying()) return;
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
}

void BubblePlaneController::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other) return;
    // Further contacts by the same plane do nothing, as Absorb refuses once the bubble no longer
    // waits.
    if (auto* plane = other->GetComponentInParent<Flying::PlaneController>()) Absorb(plane);
}

// Covers destruction in the middle of a hold, where no state change runs OnLeave. After a pop the
// state is no longer active, so flight is not enabled twice.
void BubblePlaneController::OnDestroy() {
    // The scale is left as it is on this path; a holding bubble is never culled.
    if (IsActive())
        if (Flying::PlaneController* plane = Plane()) plane->EnableFlight();
}

} // namespace Aerivo::Interactive

/*
 * Swings a landing-gear leg between two angles with a named routine. SetState is the way in: it
 * stores the new state, and OnStateDidChange then sets the target angle and restarts the routine.
 * The routine reads the state, the target and the plane afresh each frame. It ends once a raised
 * leg arrives, but goes on for a lowered one, so that the leg keeps matching the plane's side and
 * roll.
 */
#include "src/game/flying/LandingGear.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/NextFrame.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::LandingGear, "Aerivo.Flying.LandingGear") {
    type.Base<Engine::Behaviour>()
        .Field("m_AngleUp", &Self::m_AngleUp)
        .Field("m_AngleDown", &Self::m_AngleDown)
        .Field("m_RotationResponse", &Self::m_RotationResponse)
        .Field("m_MeshRenderer", &Self::m_MeshRenderer);
}

namespace Aerivo::Flying {

namespace {
constexpr const char* SwingRoutine = "UpdateCoroutine";
}

Engine::Transform* LandingGear::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

float LandingGear::Angle() {
    return Transform()->LocalEulerAngles().z;
}

void LandingGear::SetAngle(float degrees) {
    Engine::Transform* transform = Transform();
    const Engine::Vector3 euler = transform->LocalEulerAngles();
    transform->SetLocalEulerAngles({euler.x, euler.y, degrees});
}

bool LandingGear::IsAtTargetAngle() {
    // DeltaAngle measures the short way round: 359.95 against a target of 0 differs by 0.05 and
    // counts as arrived, where plain subtraction would give 359.95.
    return std::fabs(Engine::Mathf::DeltaAngle(Angle(), m_TargetAngle)) < AtTargetTolerance;
}

bool LandingGear::IsAlmostAtTargetAngle() {
    return std::fabs(Engine::Mathf::DeltaAngle(Angle(), m_TargetAngle)) < AlmostAtTargetTolerance;
}

bool LandingGear::IsAlmostDown() {
    return m_State == LandingGearState::Down && IsAlmostAtTargetAngle();
}

bool LandingGear::IsCompletelyDown() {
    return m_State == LandingGearState::Down && IsAtTargetAngle();
}

bool LandingGear::IsCompletelyUp() {
    return m_State == LandingGearState::Up && IsAtTargetAngle();
}

Engine::MeshRenderer* LandingGear::MeshRenderer() {
    if (!m_MeshRenderer) m_MeshRenderer = GetComponentInChildren<Engine::MeshRenderer>(true);
    return m_MeshRenderer.Get();
}

PlaneController* LandingGear::Plane() {
    if (!m_Plane) m_Plane = GetComponentInParent<PlaneController>(true);
    return m_Plane.Get();
}

void LandingGear::SetRendererEnabled(bool enabled) {
    // A leg without a look of its own still swings.
    if (Engine::MeshRenderer* renderer = MeshRenderer()) renderer->SetEnabled(enabled);
}

void LandingGear::SetState(LandingGearState state) {
    // Raising a leg that is already raised, or lowering a lowered one, does not restart its swing.
    if (state == m_State) return;
    const LandingGearState old = m_State;
    OnStateWillChange(old, state);
    // The state is stored before the second hook because the routine started there decides by
    // m_State when to end.
    m_State = state;
    OnStateDidChange(old, state);
}

void LandingGear::Reset() {
    // The defaults come from a fresh instance, so the member initialisers stay their single
    // source. State, target angle and the renderer reference are left as they are.
    const LandingGear initial;
    m_AngleUp = initial.m_AngleUp;
    m_AngleDown = initial.m_AngleDown;
    m_RotationResponse = initial.m_RotationResponse;
}

void LandingGear::Start() {
    // The state begins as Unknown, so this counts as a change and starts the swing, unless the leg
    // was lowered before.
    SetState(LandingGearState::Down);
}

void LandingGear::OnStateWillChange(LandingGearState oldState, LandingGearState newState) {
    (void)oldState;
    (void)newState;
}

void LandingGear::OnStateDidChange(LandingGearState oldState, LandingGearState newState) {
    (void)oldState;
    switch (newState) {
        case LandingGearState::Down:
            // A raised leg's routine has ended, so the plane may have rolled since; the side is
            // corrected before the leg is shown.
            UpdatePosition();
            SetRendererEnabled(true);
            m_TargetAngle = m_AngleDown;
            StartUpdateCoroutine();
            break;
        case LandingGearState::Up:
            m_TargetAngle = m_AngleUp;
            StartUpdateCoroutine();
            break;
        default:
            break;
    }
}

void LandingGear::StartUpdateCoroutine() {
    // Two swings at once would both write the angle, so the old one goes first. The rotational
    // velocity is kept on a restart, and a leg reversed midway carries on from its current speed.
    StopRoutine(SwingRoutine);
    // A leg on an inactive object cannot swing: it is simply where it is headed.
    if (!GetGameObject()->ActiveInHierarchy()) {
        SetAngle(m_TargetAngle);
        m_RotationalVelocity = 0.0f;
        return;
    }
    StartRoutine(UpdateAsync(), SwingRoutine);
}

Engine::Routine LandingGear::UpdateAsync() {
    while (true) {
        // With the default up angle of 90, a raised leg at 89.95 is within the 0.1 tolerance: it
        // snaps to 90, hides and ends the routine. A lowered leg never takes this exit.
        if (IsAtTargetAngle() && m_State != LandingGearState::Down) {
            SetAngle(m_TargetAngle);
            if (m_State == LandingGearState::Up) SetRendererEnabled(false);
            co_return;
        }
        UpdatePosition();
        SetAngle(Engine::Mathf::SmoothDampAngle(Angle(), m_TargetAngle, m_RotationalVelocity, m_RotationResponse,
                                                Engine::Time::DeltaTime()));
        const PlaneController* plane = Plane();
        // Decided anew each frame, so the leg returns by itself when the roll is over. Without a
        // plane it stays drawn.
        SetRendererEnabled(!(plane && plane->IsRolling()));
        co_await Engine::NextFrame();
    }
}

void LandingGear::UpdatePosition() {
    Engine::Transform* transform = Transform();
    Engine::Vector3 local = transform->LocalPosition();
    const PlaneController* plane = Plane();
    local.z = plane && plane->HasRolled() ? -std::fabs(local.z) : std::fabs(local.z);
    transform->SetLocalPosition(local);
}

} // namespace Aerivo::Flying

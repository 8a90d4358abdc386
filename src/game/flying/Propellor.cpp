#include "src/game/flying/Propellor.h"

#include "src/game/flying/PlaneController.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::Propellor, "Aerivo.Flying.Propellor") {
    type.Base<Engine::Behaviour>().Field("m_SpeedScale", &Self::m_SpeedScale);
}

namespace Aerivo::Flying {

namespace {
// Squared speed above which the plane counts as moving.
constexpr float MovingSquaredSpeed = 0.01f;
} // namespace

void Propellor::Start() {
    m_Plane = GetComponentInParent<PlaneController>(true);
    m_Animator = GetComponentInChildren<PelkMesh::MeshAnimator>(true);
    if (!m_Plane || !m_Animator) SetEnabled(false);
}

void Propellor::Update() {
    PlaneController* plane = m_Plane.Get();
    PelkMesh::MeshAnimator* animator = m_Animator.Get();
    if (!plane || !animator) return;
    const float dt = Engine::Time::DeltaTime();
    float p;
    if (plane->IsThrottleOn())
        p = 1.0f;
    else if (plane->Velocity().SqrMagnitude() > MovingSquaredSpeed)
        p = 0.5f;
    else
        p = m_SpeedPercent * Engine::Mathf::Clamp01(1.0f - dt);
    m_SpeedPercent = p;
    const float loop = m_AnimationLoopPercent + m_SpeedScale * p * dt;
    m_AnimationLoopPercent = loop - std::floor(loop);
    animator->Jump(animator->RatioToIndex(m_AnimationLoopPercent));
}

} // namespace Aerivo::Flying

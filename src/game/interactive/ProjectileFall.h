/*
 * Declares a behaviour whose motion is held in one vector, m_Velocity, beside authored settings
 * that have plain getters and setters. The settings cover the start of the motion, its pull and
 * drag, and how the object is stretched and turned. OnEnable and Update are the engine's entry
 * points. Other components steer the object through SetVelocity, as ProjectileFallBounce does when
 * the plane touches it.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}

namespace Aerivo::Interactive {

// Falls under a scaled share of the scene's gravity with a per-frame drag; it can stretch with its vertical speed
// and point its up axis along its motion. Velocity is a displacement per frame.
class ProjectileFall : public Engine::Behaviour {
public:
    bool StartRandomInitialVelocity() const { return m_StartRandomInitialVelocity; }
    void SetStartRandomInitialVelocity(bool random) { m_StartRandomInitialVelocity = random; }
    bool OnStartAddPlaneVelocity() const { return m_OnStartAddPlaneVelocity; }
    void SetOnStartAddPlaneVelocity(bool add) { m_OnStartAddPlaneVelocity = add; }
    float OnStartAddPlaneVelocityPercent() const { return m_OnStartAddPlaneVelocityPercent; }
    void SetOnStartAddPlaneVelocityPercent(float percent) { m_OnStartAddPlaneVelocityPercent = percent; }
    Engine::Vector3 RandomVelocityMin() const { return m_RandomVelocityMin; }
    void SetRandomVelocityMin(const Engine::Vector3& min) { m_RandomVelocityMin = min; }
    Engine::Vector3 RandomVelocityMax() const { return m_RandomVelocityMax; }
    void SetRandomVelocityMax(const Engine::Vector3& max) { m_RandomVelocityMax = max; }
    // The share of the velocity kept each frame (the authored value is the share lost).
    float Drag() const { return 1.0f - m_Drag; }
    // Takes the share lost while Drag() returns the share kept: after SetDrag(0.1f), Drag() gives
    // 0.9. Handing a value read from Drag() back to this setter would therefore turn 0.9 kept into
    // 0.9 lost.
    void SetDrag(float lostPerFrame) { m_Drag = lostPerFrame; }
    float GravityScale() const { return m_GravityScale; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    bool StretchAsItFalls() const { return m_StretchAsItFalls; }
    void SetStretchAsItFalls(bool stretch) { m_StretchAsItFalls = stretch; }
    float StretchVelocityFactor() const { return m_StretchVelocityFactor; }
    void SetStretchVelocityFactor(float factor) { m_StretchVelocityFactor = factor; }
    float MinMaxXStretch() const { return m_MinMaxXStretch; }
    void SetMinMaxXStretch(float stretch) { m_MinMaxXStretch = stretch; }
    bool SetTransformUpToCurrentVelocity() const { return m_SetTransformUpToCurrentVelocity; }
    void SetSetTransformUpToCurrentVelocity(bool set) { m_SetTransformUpToCurrentVelocity = set; }
    Engine::Transform* Transform();
    Engine::Vector3 Velocity() const { return m_Velocity; }
    // Replaces the whole vector, depth included, so nothing of the earlier motion remains. The
    // length is in units per frame, so small numbers such as 0.2 are already fast.
    void SetVelocity(const Engine::Vector3& velocity) { m_Velocity = velocity; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(ProjectileFall);

    // The four switches in this class start as false, so the optional behaviours must be turned on
    // per object.
    bool m_StartRandomInitialVelocity = false;
    bool m_OnStartAddPlaneVelocity = false;
    float m_OnStartAddPlaneVelocityPercent = 0.43f;
    // The two default corners have the same z of 0, so the range between them has no depth.
    Engine::Vector3 m_RandomVelocityMin{-0.5f, -0.01f, 0.0f};
    Engine::Vector3 m_RandomVelocityMax{0.5f, 0.05f, 0.0f};
    // Nothing is lost by default, which makes Drag() return 1.
    float m_Drag = 0.0f;
    float m_GravityScale = 0.05f;
    bool m_StretchAsItFalls = false;
    float m_StretchVelocityFactor = 2.0f;
    float m_MinMaxXStretch = 0.3f;
    bool m_SetTransformUpToCurrentVelocity = false;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector3 m_Velocity;
};

} // namespace Aerivo::Interactive

#pragma once

#include "src/game/flying/IShiftable.h"
#include "src/game/flying/ITravelSpawnable.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <array>
#include <cstdint>

namespace Engine {
class Collider2D;
}

namespace Aerivo::Interactive {

// A small flyer with a jetpack. It cruises on a gently weaving course, swerves straight away from the plane's path
// or body whenever the plane comes close or is about to fly through it, and flies two loops when started. It
// steers like a vehicle: it turns toward a target angle, speeds up or slows toward a target speed, and always
// flies where its nose points.
class JetpackGnome : public Engine::Behaviour,
                     public Flying::ITravelSpawnable,
                     public IInteractiveObjectAction,
                     public Flying::IShiftable {
    ENGINE_TYPE_ACCESS(JetpackGnome);

public:
    enum class JetpackGnomeState : int32_t { Unknown = 0, Normal = 1, Loop = 2 };

    // Swerving lasts this long after the last frame the plane was close or on course.
    static constexpr float SwerveHold = 0.05f;

    // Moves the gnome under the root object of its hierarchy.
    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // The travel spawner's own distance rule applies.
    std::function<bool(float)> CanBeDistanceCulled() override { return {}; }
    // A start loops the gnome (a start during a loop changes nothing).
    void Execute() override { OnTap(); }
    void Execute(Flying::PlaneController*) override { OnTap(); }
    void OnTap() { SetState(JetpackGnomeState::Loop); }
    void PreShift() override;
    void PostShift() override;
    // Moves the gnome and every point of its trail.
    void Shift(Engine::Vector2 delta) override;

    virtual JetpackGnomeState State() const { return m_State; }
    virtual void SetState(JetpackGnomeState state);
    virtual Engine::Transform* Transform();

    float BaseSpeed() const { return m_NormalSpeed; }
    void SetBaseSpeed(float speed) { m_NormalSpeed = speed; }
    float AvoidanceSpeed() const { return m_AvoidanceSpeed; }
    void SetAvoidanceSpeed(float speed) { m_AvoidanceSpeed = speed; }
    float AccelerationResponse() const { return m_AccelerationResponse; }
    void SetAccelerationResponse(float response) { m_AccelerationResponse = response; }
    float DecelerationResponse() const { return m_DecelerationResponse; }
    void SetDecelerationResponse(float response) { m_DecelerationResponse = response; }
    float NormalAngleRange() const { return m_NormalAngleRange; }
    void SetNormalAngleRange(float degrees) { m_NormalAngleRange = degrees; }
    float NormalAngleFrequency() const { return m_NormalAngleFrequency; }
    void SetNormalAngleFrequency(float frequency) { m_NormalAngleFrequency = frequency; }
    float RotationDelay() const { return m_RotationDelay; }
    void SetRotationDelay(float seconds) { m_RotationDelay = seconds; }
    int LoopCount() const { return m_LoopCount; }
    void SetLoopCount(int count) { m_LoopCount = count; }
    float LoopDuration() const { return m_LoopDuration; }
    void SetLoopDuration(float seconds) { m_LoopDuration = seconds; }
    float PlaneLeadTime() const { return m_PlaneLeadTime; }
    void SetPlaneLeadTime(float seconds) { m_PlaneLeadTime = seconds; }
    float ProximityRadius() const { return m_ProximityRadius; }
    void SetProximityRadius(float radius) { m_ProximityRadius = radius; }
    float StateStartTime() const { return m_StateStartTime; }
    // Game-clock seconds in the present state.
    float StateTime() const;
    float ResumeNormalFlightAfter() const { return m_ResumeNormalFlightAfter; }
    void SetResumeNormalFlightAfter(float time) { m_ResumeNormalFlightAfter = time; }
    float TargetAngle() const { return m_TargetAngle; }
    void SetTargetAngle(float degrees) { m_TargetAngle = degrees; }
    float TargetSpeed() const { return m_TargetSpeed; }
    void SetTargetSpeed(float speed) { m_TargetSpeed = speed; }
    Flying::Trails::FlightTrailRenderer* Trail() const { return m_Trail.Get(); }
    void SetTrail(Flying::Trails::FlightTrailRenderer* trail) { m_Trail = trail; }
    Engine::Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector2& velocity) { m_Velocity = velocity; }
    // World x and y; setting keeps z.
    Engine::Vector2 Position();
    void SetPosition(const Engine::Vector2& position);
    // The z Euler angle; setting writes (0, 0, degrees).
    float Rotation();
    void SetRotation(float degrees);
    // The body searched for on the plane's path: the first 2D collider on the gnome's object.
    Engine::Collider2D* Collider();

protected:
    void Start() override;
    void Update() override;
    virtual void OnStateWillChange(JetpackGnomeState oldState, JetpackGnomeState newState);
    virtual void OnStateDidChange(JetpackGnomeState oldState, JetpackGnomeState newState);

private:
    void Avoid();
    void Cruise();
    void FlyLoop();
    void Steer();

    float m_NormalSpeed = 4.0f;
    float m_AvoidanceSpeed = 12.0f;
    float m_AccelerationResponse = 1.5f;
    float m_DecelerationResponse = 0.5f;
    float m_NormalAngleRange = 15.0f;
    float m_NormalAngleFrequency = 0.375f;
    float m_RotationDelay = 0.25f;
    int m_LoopCount = 2;
    float m_LoopDuration = 2.0f;
    float m_PlaneLeadTime = 1.0f;
    float m_ProximityRadius = 2.0f;
    float m_StateStartTime = 0.0f;
    Engine::Vector2 m_PreShiftPosition;
    float m_AngularVelocity = 0.0f;
    Engine::Ref<Engine::Collider2D> m_Collider;
    // Written by the path test every frame; made with the component, so the test allocates nothing.
    std::array<Engine::RaycastHit2D, 5> m_RaycastBuffer{};
    JetpackGnomeState m_State = JetpackGnomeState::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_ResumeNormalFlightAfter = 0.0f;
    float m_TargetAngle = 0.0f;
    float m_TargetSpeed = 0.0f;
    Engine::Ref<Flying::Trails::FlightTrailRenderer> m_Trail;
    Engine::Vector2 m_Velocity;
};

} // namespace Aerivo::Interactive

#pragma once

#include "src/game/flying/ITravelSpawnable.h"
#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <array>

namespace Engine {
class Collider2D;
}

namespace Aerivo::Interactive {

// A gnome sinking under its parachute, swaying from side to side and tilting like a pendulum. The plane about to
// fly through it pushes it off its path; a start makes it hop up and away from the plane. It removes itself on
// reaching the ground or rising far above the sky. It stays at its coordinates when the world re-centres.
class ParachutingGnome : public Engine::Behaviour, public Flying::ITravelSpawnable, public IInteractiveObjectAction {
    ENGINE_TYPE_ACCESS(ParachutingGnome);

public:
    // The tilt never goes beyond this either way, in degrees.
    static constexpr float MaxTilt = 25.0f;

    // Moves the gnome under the root object of its hierarchy.
    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // The travel spawner's own distance rule applies.
    std::function<bool(float)> CanBeDistanceCulled() override { return {}; }
    void Execute() override { OnTap(); }
    void Execute(Flying::PlaneController*) override { OnTap(); }
    // The dodge: the velocity becomes the dodge velocity, its x away from the plane (nothing without a plane).
    void OnTap();

    float MaxFallSpeed() const { return m_MaxFallSpeed; }
    void SetMaxFallSpeed(float speed) { m_MaxFallSpeed = speed; }
    float VelocityDampScale() const { return m_VelocityDampScale; }
    void SetVelocityDampScale(float scale) { m_VelocityDampScale = scale; }
    float GravityRotationScale() const { return m_GravityRotationScale; }
    void SetGravityRotationScale(float scale) { m_GravityRotationScale = scale; }
    float GravityRotationDampScale() const { return m_GravityRotationDampScale; }
    void SetGravityRotationDampScale(float scale) { m_GravityRotationDampScale = scale; }
    Engine::Vector2 DodgeVelocity() const { return m_DodgeVelocity; }
    void SetDodgeVelocity(const Engine::Vector2& velocity) { m_DodgeVelocity = velocity; }
    float DodgeScale() const { return m_DodgeScale; }
    void SetDodgeScale(float scale) { m_DodgeScale = scale; }
    float LateralRotationScale() const { return m_LateralRotationScale; }
    void SetLateralRotationScale(float scale) { m_LateralRotationScale = scale; }
    float LateralMovementFrequency() const { return m_LateralMovementFrequency; }
    void SetLateralMovementFrequency(float frequency) { m_LateralMovementFrequency = frequency; }
    float LateralMovementScale() const { return m_LateralMovementScale; }
    void SetLateralMovementScale(float scale) { m_LateralMovementScale = scale; }
    float PlaneLeadTime() const { return m_PlaneLeadTime; }
    void SetPlaneLeadTime(float seconds) { m_PlaneLeadTime = seconds; }
    float AngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(float degreesPerSecond) { m_AngularVelocity = degreesPerSecond; }
    float StartTime() const { return m_StartTime; }
    void SetStartTime(float time) { m_StartTime = time; }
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
    Engine::Transform* Transform();

protected:
    void Start() override;
    void Update() override;

private:
    // Pushes the gnome off the plane's path when the plane is about to fly through it; whether it did.
    bool Avoid(float dt);

    float m_MaxFallSpeed = 2.0f;
    float m_VelocityDampScale = 1.0f;
    float m_GravityRotationScale = 0.1f;
    float m_GravityRotationDampScale = 0.5f;
    Engine::Vector2 m_DodgeVelocity{5.0f, 5.0f};
    float m_DodgeScale = 0.5f;
    float m_LateralRotationScale = 50.0f;
    float m_LateralMovementFrequency = 0.125f;
    float m_LateralMovementScale = 3.0f;
    float m_PlaneLeadTime = 1.0f;
    Engine::Ref<Engine::Collider2D> m_Collider;
    // Written by the path test every frame; made with the component, so the test allocates nothing.
    std::array<Engine::RaycastHit2D, 5> m_RaycastBuffer{};
    Engine::Ref<Engine::Transform> m_Transform;
    float m_AngularVelocity = 0.0f;
    float m_StartTime = 0.0f;
    Engine::Vector2 m_Velocity;
};

} // namespace Aerivo::Interactive

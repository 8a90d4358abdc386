#pragma once

#include "src/game/flying/IShiftable.h"
#include "src/game/flying/ITravelSpawnable.h"
#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>

namespace Aerivo::Interactive {

// Flies straight to where the plane will be InterceptTime later, aiming at an offset from it, then brakes and
// stops; a start of its object (the plane's touch, a tap, a timer) makes it brake at once. It leaves its tile when
// spawned and follows the world's shifts itself; the travel spawner removes it by its own distance rule.
class InteractiveObjectInterceptor : public Engine::Behaviour,
                                     public Flying::ITravelSpawnable,
                                     public IInteractiveObjectAction,
                                     public Flying::IShiftable {
public:
    // Braking multiplies the velocity by clamp01(1 − BrakeRate × elapsed) every frame.
    static constexpr float BrakeRate = 5.0f;
    // The flight ends once the speed is below 0.1.
    static constexpr float StopSqrSpeed = 0.01f;
    static constexpr float MinInterceptTime = 0.01f;

    // Leaves the tile for the top of its hierarchy and begins the flight.
    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // None: the travel spawner's own distance rule applies.
    std::function<bool(float)> CanBeDistanceCulled() override { return {}; }
    void Execute() override { m_WasTriggered = true; }
    void Execute(Flying::PlaneController*) override { m_WasTriggered = true; }
    void PreShift() override;
    void PostShift() override;
    void Shift(Engine::Vector2 delta) override;

    // The constant velocity that reaches, after interceptTime (at least 0.01 s), the point where a target moving at
    // targetVelocity will then be.
    static Engine::Vector2 CalcInterceptVelocity(const Engine::Vector2& currentPosition,
                                                 const Engine::Vector2& targetPosition,
                                                 const Engine::Vector2& targetVelocity, float interceptTime);
    // The flight: aims once, cruises InterceptTime seconds (less once started), then brakes until it stops.
    Engine::Routine UpdateAsync();

    float InterceptTime() const { return m_InterceptTime; }
    void SetInterceptTime(float seconds) { m_InterceptTime = seconds; }
    Engine::Vector3 TargetOffset() const { return m_TargetOffset; }
    void SetTargetOffset(const Engine::Vector3& offset) { m_TargetOffset = offset; }
    Engine::Transform::Space TargetSpace() const { return m_TargetSpace; }
    void SetTargetSpace(Engine::Transform::Space space) { m_TargetSpace = space; }
    // The current plane's visuals (its own transform when it has none); none without a plane.
    Engine::Transform* Target();
    // The aim point's x, y: the offset added to the target's position (World) or taken in its frame (Self).
    Engine::Vector2 TargetPosition();
    Engine::Vector2 TargetVelocity();
    // World x and y; setting keeps z.
    Engine::Vector2 Position();
    void SetPosition(const Engine::Vector2& position);
    Engine::Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector2& velocity) { m_Velocity = velocity; }
    bool WasTriggered() const { return m_WasTriggered; }
    void SetWasTriggered(bool triggered) { m_WasTriggered = triggered; }
    Engine::Vector2 PreShiftPosition() const { return m_PreShiftPosition; }
    virtual Engine::Transform* Transform();
    // The editor's defaults.
    virtual void Reset();

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectInterceptor);

    float m_InterceptTime = 1.0f;
    Engine::Vector3 m_TargetOffset{0.0f, -2.0f, 0.0f};
    Engine::Transform::Space m_TargetSpace = Engine::Transform::Space::World;
    Engine::Vector2 m_PreShiftPosition;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector2 m_Velocity;
    bool m_WasTriggered = false;
};

} // namespace Aerivo::Interactive

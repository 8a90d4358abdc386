#pragma once

#include "src/game/flying/ITravelSpawnable.h"
#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying {
class PlaneController;
}

namespace Aerivo::Interactive {

// A flying companion placed ahead of the plane. It turns toward where the plane will be, flies in to a spot 3
// units below the plane, keeps station there facing the plane's way, and after a while, on a start or when the
// plane turns about, peels away for good. A child bobs up and down; another is mirrored so that the artwork stays
// upright whichever way Parker flies.
class Parker : public Engine::Behaviour, public Flying::ITravelSpawnable, public IInteractiveObjectAction {
    ENGINE_TYPE_ACCESS(Parker);

public:
    // The station below the plane, and the lowest world height it may have.
    static constexpr float StationDepth = 3.0f;
    static constexpr float MinStationHeight = 4.0f;

    // The first aim, at where the station will be after the intercept time; the tracking clock starts.
    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // The travel spawner's own distance rule applies.
    std::function<bool(float)> CanBeDistanceCulled() override { return {}; }
    // A start ends the tracking.
    void Execute() override { m_IsDoneTracking = true; }
    void Execute(Flying::PlaneController*) override { m_IsDoneTracking = true; }

    Engine::Transform* FlipTransform() const { return m_FlipTransform.Get(); }
    void SetFlipTransform(Engine::Transform* flip) { m_FlipTransform = flip; }
    Engine::Transform* BobTransform() const { return m_BobTransform.Get(); }
    void SetBobTransform(Engine::Transform* bob) { m_BobTransform = bob; }
    float InterceptTime() const { return m_InterceptTime; }
    void SetInterceptTime(float seconds) { m_InterceptTime = seconds; }
    float FollowingTime() const { return m_FollowingTime; }
    void SetFollowingTime(float seconds) { m_FollowingTime = seconds; }
    Engine::Vector2 BaseVelocity() const { return m_BaseVelocity; }
    void SetBaseVelocity(const Engine::Vector2& velocity) { m_BaseVelocity = velocity; }
    bool IsDoneTracking() const { return m_IsDoneTracking; }
    void SetIsDoneTracking(bool done) { m_IsDoneTracking = done; }
    float StartTime() const { return m_StartTime; }
    void SetStartTime(float time) { m_StartTime = time; }
    Engine::Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(const Engine::Vector2& velocity) { m_Velocity = velocity; }
    // The current plane.
    Flying::PlaneController* Target() const;
    // The station: 3 below the plane (without one, Parker's own local point (3, 0)), never below height 4.
    Engine::Vector2 TargetPosition();
    // The plane's velocity (zero without a plane).
    Engine::Vector2 TargetVelocity() const;
    // World x and y; setting keeps z.
    Engine::Vector2 Position();
    void SetPosition(const Engine::Vector2& position);
    // The z Euler angle; setting writes (0, 0, degrees).
    float Rotation();
    void SetRotation(float degrees);
    Engine::Transform* Transform();

protected:
    void Update() override;

private:
    void Face(float dt);
    void Track(Flying::PlaneController& plane, float dt);

    Engine::Ref<Engine::Transform> m_FlipTransform;
    float m_InterceptTime = 2.0f;
    float m_FollowingTime = 6.0f;
    Engine::Ref<Engine::Transform> m_BobTransform;
    float m_AngularVelocity = 0.0f;
    Engine::Vector2 m_BaseVelocity;
    bool m_IsDoneTracking = false;
    float m_StartTime = 0.0f;
    Engine::Vector2 m_Velocity;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive

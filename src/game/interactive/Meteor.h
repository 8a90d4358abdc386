#pragma once

#include "src/game/flying/IShiftable.h"
#include "src/game/flying/ITravelSpawnable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>

namespace Engine {
class Rigidbody2D;
class Transform;
} // namespace Engine

namespace Aerivo::Interactive {

// A falling meteor: when spawned it is moved back up a slanting fall line so that it comes down near its spot about
// when the plane gets there; it falls at constant speed with its tail back along its path, shrinks as it nears the
// ground and vanishes. A plane collider entering it records a moment and makes the passengers react.
class Meteor : public Engine::Behaviour, public Flying::ITravelSpawnable, public Flying::IShiftable {
public:
    // Below this share of its first height above the ground it is gone.
    static constexpr float VanishScale = 0.01f;
    static constexpr float MinPlaneSpeed = 0.01f;
    // The fall line leans at most this far sideways per unit up (about 26.6 degrees).
    static constexpr float MaxLean = 0.5f;

    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // None: the travel spawner's own distance rule applies.
    std::function<bool(float)> CanBeDistanceCulled() override { return {}; }
    void PreShift() override;
    void PostShift() override;
    void Shift(Engine::Vector2 delta) override;

    virtual Engine::Rigidbody2D* Rigidbody();
    virtual float Speed() const { return m_Speed; }
    void SetSpeed(float speed) { m_Speed = speed; }
    virtual Engine::Transform* Transform();
    // The current world's ground level, 0 without a world.
    float GroundLevel() const;
    // World y above the ground level.
    float Altitude();
    Engine::Vector3 Scale();
    void SetScale(const Engine::Vector3& scale);
    float InitialAltitude() const { return m_InitialAltitude; }
    Engine::Vector3 InitialScale() const { return m_InitialScale; }
    Engine::Vector2 PreShiftPosition() const { return m_PreShiftPosition; }
    // The editor's defaults: speed 10 and a kinematic body.
    virtual void Reset();

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(Meteor);

    float m_Speed = 10.0f;
    Engine::Vector2 m_PreShiftPosition;
    Engine::Ref<Engine::Rigidbody2D> m_Rigidbody;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_InitialAltitude = 0.0f;
    Engine::Vector3 m_InitialScale = Engine::Vector3::One();
};

} // namespace Aerivo::Interactive

#pragma once

#include "src/game/flying/IShiftable.h"
#include "src/game/flying/ITravelSpawnable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Rigidbody2D;
class Transform;
} // namespace Engine
namespace PelkAudio {
class AudioSet;
}
namespace PelkUtils {
class BounceScaleBehaviour;
}

namespace Aerivo::Interactive {

// Drops from the sky so as to cross the plane's path, spinning slowly. The plane's contact bounces it off the plane
// like a ball off a moving wall, squashes it, plays "Bounce" and may save a moment; from then on it falls under
// gravity until it is below the ground, where it destroys itself. Its body is kinematic: gravity is applied here.
class BounceHazard : public Engine::Behaviour, public Flying::ITravelSpawnable, public Flying::IShiftable {
public:
    // Below GroundLevel - 5 in altitude the hazard is gone.
    static constexpr float RemoveBelowGround = 5.0f;

    // The audio set on the object or its children, cached.
    virtual PelkAudio::AudioSet* Audio();
    // The squash on the object or its children; when there is none, one is added to the first mesh renderer's
    // object among the children (or to this object).
    virtual PelkUtils::BounceScaleBehaviour* Bounce();
    virtual float DisableDuration() const { return m_DisableDuration; }
    virtual float MaxSpeed() const { return m_MaxSpeed; }
    virtual Engine::Rigidbody2D* Rigidbody();
    virtual float Speed() const { return m_Speed; }
    virtual Engine::Transform* Transform();

    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    std::function<bool(float)> CanBeDistanceCulled() override { return {}; }

    void PreShift() override;
    void PostShift() override;
    void Shift(Engine::Vector2 delta) override;

    void SetSpeed(float speed) { m_Speed = speed; }
    void SetMaxSpeed(float speed) { m_MaxSpeed = speed; }
    void SetDisableDuration(float seconds) { m_DisableDuration = seconds; }
    Engine::Vector2 PreShiftPosition() const { return m_PreShiftPosition; }
    bool HasContactedPlane() const { return m_HasContactedPlane; }
    float NoTriggerUntil() const { return m_NoTriggerUntil; }
    // The current world's ground level, 0 without a world.
    static float GroundLevel();
    // Height over the ground level.
    float Altitude();

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(BounceHazard);

    float m_Speed = 5.0f;
    float m_MaxSpeed = 0.0f;
    float m_DisableDuration = 1.0f;
    Engine::Vector2 m_PreShiftPosition;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    Engine::Ref<PelkUtils::BounceScaleBehaviour> m_Bounce;
    Engine::Ref<Engine::Rigidbody2D> m_Rigidbody;
    Engine::Ref<Engine::Transform> m_Transform;
    bool m_HasContactedPlane = false;
    float m_NoTriggerUntil = 0.0f;
};

} // namespace Aerivo::Interactive

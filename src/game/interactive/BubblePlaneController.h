#pragma once

#include "src/audio/AudioSet.h"
#include "src/game/flying/ITravelSpawnable.h"
#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/Collider2D.h"

#include <cstdint>
#include <functional>

namespace Engine {
class GameObject;
}

namespace Aerivo::Flying {
class PlaneController;
}

namespace Aerivo::Flying::Buffs {
class IBuff;
}

namespace Aerivo::Interactive {

// A bubble in the sky. It swallows the plane that flies into it, carries it slowly upward while rocking it and
// pulsing its size, and pops after a while, on a tap, or when the plane strays too high or too low, handing the
// plane back to its own flight. Shot out, it drifts idly until it times out.
class BubblePlaneController : public Engine::Behaviour,
                              public PelkTouch::ISingleTouchObserver,
                              public Flying::ITravelSpawnable {
    ENGINE_TYPE_ACCESS(BubblePlaneController);

public:
    enum class BubblePlaneControllerState : int32_t {
        Unknown = 0,
        Idle = 1,
        Launched = 2,
        AbsorbPlane = 3,
        ContainPlane = 4,
        Pop = 5
    };

    static constexpr float PLANE_SCALE_BASE = 0.85f;
    static constexpr float PLANE_SCALE_ADDER = 0.08f;

    virtual bool IsWaiting() const;
    virtual bool IsActive() const;
    virtual BubblePlaneControllerState State() const { return m_State; }
    virtual void SetState(BubblePlaneControllerState state);
    virtual Engine::Transform* Transform();

    // Sends the bubble off with the velocity; only while it waits.
    void Launch(const Engine::Vector2& velocity);
    // Captures the plane when the bubble waits and the plane's flight could be switched off.
    void Absorb(Flying::PlaneController* plane);
    // True when the bubble does not drift while idle (for authoring tools).
    static bool DisableDrift(const Engine::GameObject* object);

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // Never culled while it holds the plane; otherwise the spawner's own rule.
    std::function<bool(float)> CanBeDistanceCulled() override;

    Flying::PlaneController* Plane() const;
    Engine::Vector2 Velocity() const { return m_Velocity; }
    float StateTime() const;
    float AbsorbTime() const;
    float Age() const;
    Engine::Vector2 Scale() const;
    void SetScale(const Engine::Vector2& scale);
    Flying::Buffs::IBuff* CurrentAppliedBuff() const { return m_CurrentAppliedBuff; }

    Engine::Transform* RotateTransform() const { return m_RotateTransform.Get(); }
    void SetRotateTransform(Engine::Transform* transform) { m_RotateTransform = transform; }
    Engine::Transform* ScaleTransform() const { return m_ScaleTransform.Get(); }
    void SetScaleTransform(Engine::Transform* transform) { m_ScaleTransform = transform; }
    int TouchPriority() const { return m_TouchPriority; }
    bool DriftWhenIdle() const { return m_DriftWhenIdle; }
    void SetDriftWhenIdle(bool drift) { m_DriftWhenIdle = drift; }
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds; }
    void SetGravityScale(float scale) { m_GravityScale = scale; }
    void SetBuff(Engine::Asset<Engine::GameObject> buff) { m_Buff = std::move(buff); }

protected:
    // Extension points: the bubble applies its buff on capture and removes it on the pop.
    virtual void OnAbsorb(Flying::PlaneController* plane);
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnDestroy() override;
    virtual void OnPop();

private:
    void OnLeave(BubblePlaneControllerState oldState, BubblePlaneControllerState newState);
    void OnEnter(BubblePlaneControllerState newState);
    void HandBackPlane();
    void Drift(float dt);
    void LaunchMotion(float dt);
    void ScaleSpring(float dt);
    void HoldPlane(float dt);
    PelkAudio::AudioSet* Audio();
    Engine::Collider2D* Collider();

    Engine::Ref<Engine::Transform> m_RotateTransform;
    Engine::Ref<Engine::Transform> m_ScaleTransform;
    int m_TouchPriority = 20;
    bool m_DriftWhenIdle = true;
    float m_MaxDriftSpeed = 0.5f;
    float m_DriftFactor = 0.05f;
    float m_MaxDriftDistance = 10.0f;
    float m_LaunchDampScale = 1.0f;
    float m_Duration = 4.0f;
    float m_Speed = 2.0f;
    float m_SpeedScale = 0.5f;
    float m_GravityScale = -0.05f;
    float m_RotationAmplitude = 30.0f;
    float m_RotationFrequency = 0.25f;
    float m_WobbleScale = 0.05f;
    float m_WobbleStrength = 8.0f;
    float m_WobbleDampScale = 4.0f;
    Engine::Asset<Engine::GameObject> m_Buff;

    float m_StateStartTime = 0.0f;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    Engine::Ref<Engine::Collider2D> m_Collider;
    Engine::Ref<Engine::Transform> m_Transform;
    BubblePlaneControllerState m_State = BubblePlaneControllerState::Unknown;
    float m_AbsorbStartTime = 0.0f;
    Engine::Vector3 m_DriftTarget;
    float m_InitialPlaneRotation = 0.0f;
    Engine::Vector3 m_DriftStartPosition;
    Engine::Vector2 m_OriginalScale;
    Engine::Ref<Engine::Behaviour> m_Plane;
    Engine::Vector2 m_ScaleVelocity;
    float m_StartTime = 0.0f;
    Engine::Vector3 m_TargetOffset;
    Engine::Vector2 m_TargetScale;
    Engine::Vector2 m_Velocity;
    Flying::Buffs::IBuff* m_CurrentAppliedBuff = nullptr;
};

} // namespace Aerivo::Interactive

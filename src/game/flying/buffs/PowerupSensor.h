#pragma once

#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace Engine {
class Collider2D;
class Transform;
} // namespace Engine

namespace PelkAudio {
class AudioSet;
}

namespace Aerivo::Flying::Buffs {

class IBuffable;

// A power-up in the sky: the plane flying into it (the contact's begin) or a tap on its colliders gives the plane
// its buff. After a pickup it is not ready for DisableDuration seconds: it shrinks away and grows back (0: ready
// again at once; below 0: its object is destroyed). It grows from nothing when it starts, on a spring.
class PowerupSensor : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
    ENGINE_TYPE_ACCESS(PowerupSensor);

public:
    static constexpr const char* SoundCollect = "Collect";
    // Below the plane's 95: a tap beside the plane's box but on the power-up reaches it.
    static constexpr int TouchPriority = 15;
    // The squared size in x and y below which the sensor is hidden.
    static constexpr float VisibleSqrSize = 0.001f;

    // The first audio set on the sensor or below it, looked up once.
    virtual PelkAudio::AudioSet* Audio();
    virtual Engine::Asset<Engine::GameObject> BuffPrefab() { return m_BuffPrefab; }
    void SetBuffPrefab(Engine::Asset<Engine::GameObject> prefab) { m_BuffPrefab = std::move(prefab); }
    virtual Engine::Asset<Engine::GameObject> BuffGroupPrefab() { return m_BuffGroupPrefab; }
    virtual void SetBuffGroupPrefab(Engine::Asset<Engine::GameObject> prefab) { m_BuffGroupPrefab = std::move(prefab); }
    virtual float DisableDuration() { return m_DisableDuration; }
    virtual void SetDisableDuration(float seconds) { m_DisableDuration = seconds; }
    virtual bool IsTappable() { return m_IsTappable; }
    void SetIsTappable(bool tappable) { m_IsTappable = tappable; }
    // The local scale.
    virtual Engine::Vector3 Scale();
    virtual void SetScale(const Engine::Vector3& scale);
    virtual Engine::Transform* Transform();

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override { (void)touch; }
    void OnTouchEnded(PelkTouch::Touch& touch) override { (void)touch; }
    void OnTouchCancelled(PelkTouch::Touch& touch) override { OnTouchEnded(touch); }
    // The editor defaults.
    virtual void ResetToDefaults();

    // The pickup: the buff controller applies the buff; only when it gives one does the sensor play, wait and hide.
    virtual void ApplyBuff(IBuffable* buffable);

    bool IsReady() const;
    bool IsVisible() const { return m_IsVisible; }
    float MinNextTriggerTime() const { return m_MinNextTriggerTime; }
    Engine::Vector3 StartScale() const { return m_StartScale; }
    Engine::Vector3 TargetScale() const { return m_TargetScale; }
    static Engine::Vector3 ZeroScale() { return {0.0f, 0.0f, 1.0f}; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void Update() override;

    // Shrinks to nothing, waits, grows back.
    virtual void Hide(float hideDuration);
    virtual void UpdateScale();
    // Switches every mesh renderer on the sensor's object and below it, when show changes.
    virtual void SetVisible(bool show);
    // What follows a buff the controller gave: the sound, the wait and the hiding.
    virtual void OnBuffApplied(IBuffable* buffable);
    // The wait, and the object destroyed for a negative duration.
    void StartDisableTime();
    // While enabled and tappable, the sensor hears taps.
    void RegisterTouch();
    void UnregisterTouch();

private:
    Engine::Routine HideRoutine(float hideDuration);

    Engine::Asset<Engine::GameObject> m_BuffPrefab;
    Engine::Asset<Engine::GameObject> m_BuffGroupPrefab;
    float m_DisableDuration = 3.0f;
    bool m_IsTappable = true;

    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    bool m_AudioSearched = false;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Vector3 m_ScaleVelocity;
    bool m_IsVisible = false;
    float m_MinNextTriggerTime = 0.0f;
    Engine::Vector3 m_StartScale{1.0f, 1.0f, 1.0f};
    Engine::Vector3 m_TargetScale{1.0f, 1.0f, 1.0f};
    bool m_TouchRegistered = false;
};

} // namespace Aerivo::Flying::Buffs

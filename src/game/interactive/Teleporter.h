#pragma once

#include "src/audio/AudioSet.h"
#include "src/game/ScaleSineInOut.h"
#include "src/game/flying/ITravelSpawnable.h"
#include "src/game/interactive/ITeleportable.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <functional>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Interactive {

// One of a pair of portals: what flies into one shrinks and spins into it, vanishes and grows out of the twin at
// another altitude. Each portal ignores what it has just moved for a while, so nothing bounces between them.
class Teleporter : public Engine::Behaviour, public Flying::ITravelSpawnable {
    ENGINE_TYPE_ACCESS(Teleporter);

public:
    // An object this portal ignores until ExpireTime (game time).
    class TeleportedItemData {
    public:
        ITeleportable* TeleportedItem = nullptr;
        float ExpireTime = 0.0f;
        // The component behind TeleportedItem, so that an entry of a destroyed object is seen as stale.
        Engine::Ref<Engine::Component> Owner;
    };

    static constexpr float DelayAfterScaleDown = 0.43f;
    static constexpr float DelayBeforeScaleUp = 1.4f;
    static constexpr float WaitAmountBeforeResetingToOneScale = 2.0f;

    virtual PelkAudio::AudioSet* Audio();
    virtual float RotationSpeed() const { return m_RotationSpeed; }
    void SetRotationSpeed(float speed) { m_RotationSpeed = speed; }
    virtual Engine::Transform* RotationTransform() const { return m_RotateTransform.Get(); }
    void SetRotationTransform(Engine::Transform* transform) { m_RotateTransform = transform; }
    virtual Engine::Transform* Target() const { return m_Target.Get(); }
    virtual void SetTarget(Engine::Transform* target) { m_Target = target; }
    virtual Engine::Transform* Transform();
    virtual Engine::Transform* WobbleTransform() const { return m_WobbleTransform.Get(); }
    void SetWobbleTransform(Engine::Transform* transform) { m_WobbleTransform = transform; }
    virtual float WobbleScale() const { return m_WobbleScale; }
    void SetWobbleScale(float scale) { m_WobbleScale = scale; }
    virtual float WobbleRate() const { return m_WobbleRate; }
    void SetWobbleRate(float rate) { m_WobbleRate = rate; }
    // The spin in degrees per frame of the rotation transform while an object shrinks or grows.
    float RotateInOutSpeed() const { return -8.0f; }
    Engine::Transform* AssetTransform() const { return m_AssetTransform.Get(); }
    void SetAssetTransform(Engine::Transform* transform) { m_AssetTransform = transform; }
    PelkMesh::MeshAnimator* MeshAnimatorZapIn() const { return m_MeshAnimatorZapIn.Get(); }
    void SetMeshAnimatorZapIn(PelkMesh::MeshAnimator* animator) { m_MeshAnimatorZapIn = animator; }
    PelkMesh::MeshAnimator* MeshAnimatorZapOut() const { return m_MeshAnimatorZapOut.Get(); }
    void SetMeshAnimatorZapOut(PelkMesh::MeshAnimator* animator) { m_MeshAnimatorZapOut = animator; }
    float ScaleDownTime() const { return m_ScaleDownTime; }
    void SetScaleDownTime(float seconds) { m_ScaleDownTime = seconds; }
    float ScaleUpTime() const { return m_ScaleUpTime; }
    void SetScaleUpTime(float seconds) { m_ScaleUpTime = seconds; }
    Engine::Vector3 ScaleDownScale() const { return m_ScaleDownScale; }
    void SetScaleDownScale(const Engine::Vector3& scale) { m_ScaleDownScale = scale; }
    const std::vector<TeleportedItemData>& IgnoredItems() const { return m_IgnoredItems; }
    Engine::Vector3 InitialWobbleScale() const { return m_InitialWobbleScale; }
    // Set by no code; kept for content that refers to it.
    Engine::GameObject* SpawnedTarget() const { return m_SpawnedTarget.Get(); }
    ScaleSineInOut* ScaleInOutTwinkle();

    // Starts the sequence when there is a twin, the object is not ignored here and it accepts.
    virtual void Teleport(ITeleportable* teleportable);
    // The twin is told what is on its way: ignored for 3 s.
    virtual void WillBeTeleportedTo(ITeleportable* teleportable);
    // Ignored until now + duration at least; a later, shorter ignore never shortens it.
    virtual void Ignore(ITeleportable* teleportable, float ignoreDuration);
    virtual bool IsIgnored(ITeleportable* teleportable);
    virtual void UnIgnore(ITeleportable* teleportable);
    // The shrink or the growth alone, on this portal.
    void ScaleDownTeleporter(ITeleportable* teleportable);
    void ScaleUpTeleporter(ITeleportable* teleportable);

    // Makes the twin at the other altitude and registers it with the spawner.
    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    std::function<bool(float)> CanBeDistanceCulled() override;
    // True when the plane is farther than distance from this portal and from its twin.
    virtual bool CanBeDistanceCulledCallback(float distance);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;
    // Runs before a destruction gathers what it destroys: every object still in a teleport that started here is
    // handed back (full size, `OnTeleportEnd`), since the sequence that would end it stops with this portal.
    void OnDisable() override;
    void OnDestroy() override;
    virtual void RemoveStaleTeleportedItems();

private:
    // A teleport that started at this portal and has not ended: its sequence, its shrink here and its growth on
    // the twin.
    struct RunningTeleport {
        ITeleportable* Item = nullptr;
        Engine::Ref<Engine::Component> Owner;
        Engine::RoutineHandle Sequence;
        Engine::RoutineHandle Shrink;
        Engine::Ref<Teleporter> Grower;
        Engine::RoutineHandle Growth;
    };
    RunningTeleport* RunningTeleportOf(ITeleportable* teleportable);
    void ForgetRunningTeleport(ITeleportable* teleportable);
    void HandBackRunningTeleports();

    Teleporter* Twin() const;
    Engine::Routine TeleportSequence(ITeleportable* teleportable, Engine::Ref<Engine::Component> owner);
    Engine::Routine ScaleDown(ITeleportable* teleportable, Engine::Ref<Engine::Component> owner);
    Engine::Routine ScaleUp(ITeleportable* teleportable, Engine::Ref<Engine::Component> owner);

    Engine::Ref<Engine::Transform> m_Target;
    Engine::Ref<Engine::Transform> m_AssetTransform;
    Engine::Ref<Engine::Transform> m_RotateTransform;
    float m_RotationSpeed = -210.0f;
    Engine::Ref<Engine::Transform> m_WobbleTransform;
    float m_WobbleScale = 0.125f;
    float m_WobbleRate = 1.2f;
    float m_ScaleDownTime = 0.43f;
    float m_ScaleUpTime = 0.43f;
    Engine::Vector3 m_ScaleDownScale{0.25f, 0.25f, 0.25f};
    Engine::Ref<PelkMesh::MeshAnimator> m_MeshAnimatorZapIn;
    Engine::Ref<PelkMesh::MeshAnimator> m_MeshAnimatorZapOut;
    Engine::Ref<PelkAudio::AudioSet> m_Audio;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<ScaleSineInOut> m_ScaleInOutTwinkle;
    std::vector<TeleportedItemData> m_IgnoredItems;
    Engine::Vector3 m_InitialWobbleScale = Engine::Vector3::One();
    Engine::Ref<Engine::GameObject> m_SpawnedTarget;
    std::vector<RunningTeleport> m_Running;
};

} // namespace Aerivo::Interactive

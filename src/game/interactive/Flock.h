#pragma once

#include "src/game/flying/IShiftable.h"
#include "src/game/flying/ITravelSpawnable.h"
#include "src/game/interactive/Flocker.h"
#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Flying::Buffs {
class FlockBuffEffect;
class IBuff;
} // namespace Aerivo::Flying::Buffs

namespace Aerivo::Interactive {

// A flock of birds waiting in the sky, its head bird circling a figure-eight. The plane flying through its
// head-follow circle, or a tap near one of its followers, buffs the plane and sends the birds after it in
// formation; when the buff ends the flock settles where the plane then was. A flock meeting a plane that
// another flock escorts hands its birds over to that flock and goes.
class Flock : public Engine::Behaviour,
              public Flying::ITravelSpawnable,
              public PelkTouch::ISingleTouchObserver,
              public Flying::IShiftable {
    ENGINE_TYPE_ACCESS(Flock);

public:
    enum class FlockState : int32_t { Unknown = 0, Waiting = 1, BuffedPlane = 2 };

    static constexpr int TouchPriority = 14;
    static constexpr const char* HeadFollowName = "Flock Head Follow";
    // Plane contact is ignored for this long after the flock settles.
    static constexpr float TriggerCooldown = 3.0f;

    virtual bool AnimateHeadDuringWait() const { return m_AnimateHeadDuringWait; }
    void SetAnimateHeadDuringWait(bool animate) { m_AnimateHeadDuringWait = animate; }
    virtual const Engine::Asset<Engine::GameObject>& BuffPrefab() const { return m_BuffPrefab; }
    void SetBuffPrefab(Engine::Asset<Engine::GameObject> prefab) { m_BuffPrefab = std::move(prefab); }
    virtual const Engine::Asset<Engine::GameObject>& BuffGroupPrefab() const { return m_BuffGroupPrefab; }
    void SetBuffGroupPrefab(Engine::Asset<Engine::GameObject> prefab) { m_BuffGroupPrefab = std::move(prefab); }
    virtual const std::vector<Engine::Asset<Engine::GameObject>>& FlockerPrefabs() const { return m_FlockerPrefabs; }
    void SetFlockerPrefabs(std::vector<Engine::Asset<Engine::GameObject>> prefabs) {
        m_FlockerPrefabs = std::move(prefabs);
    }
    // The point the head follows while the flock waits; made on first use ("Flock Head Follow", a trigger
    // circle of radius 3 at the flock's position + (1, 1)).
    virtual Engine::Transform* HeadFollowTransform();
    virtual float MaxSpeedScale() const { return m_MaxSpeedScale; }
    // Stores the flock's speed scale and passes it to the whole tree of birds.
    virtual void SetMaxSpeedScale(float scale);
    virtual Flocker* PlacedHeadFlocker() const { return m_PlacedHeadFlocker.Get(); }
    void SetPlacedHeadFlocker(Flocker* head) { m_PlacedHeadFlocker = head; }
    virtual Engine::Vector2 Spacing() const { return m_Spacing; }
    void SetSpacing(const Engine::Vector2& spacing) { m_Spacing = spacing; }
    virtual Engine::Vector2 SpacingOffset() const { return m_SpacingOffset; }
    void SetSpacingOffset(const Engine::Vector2& offset) { m_SpacingOffset = offset; }
    virtual int SpawnCount() const { return m_SpawnCount; }
    virtual void SetSpawnCount(int count) { m_SpawnCount = count; }
    virtual FlockState State() const { return m_State; }
    virtual void SetState(FlockState state);
    virtual Engine::Transform* Transform();
    Engine::Transform* AudioTransform() const { return m_AudioTransform.Get(); }
    void SetAudioTransform(Engine::Transform* audio) { m_AudioTransform = audio; }

    // Moves the flock under the root object of its hierarchy.
    void OnTravelSpawned(Flying::TravelSpawnController* controller, Flying::TravelSpawnConfig* config) override;
    // A flock escorting the plane is never culled; otherwise the travel spawner's own rule applies.
    std::function<bool(float)> CanBeDistanceCulled() override;

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

    void PreShift() override;
    void PostShift() override;
    void Shift(Engine::Vector2 delta) override;

    // Called by the flock buff effect when the buff it carries ends: the birds gather where the buff was and the
    // flock waits there again. Does nothing unless the flock buffs the plane.
    void OnBuffEnded(Flying::Buffs::IBuff* buff);
    // The other flock's birds fill the first free places of this flock's formation and become its children.
    virtual void Absorb(Flock* other);
    // Moves the flock object while every bird keeps its world position.
    void Relocate(const Engine::Vector3& position);
    // The head bird and its formation (placed, or spawned from the templates); nothing when a head exists.
    virtual void SpawnFlock();
    // A bird from a random template, a child of the flock at its position; null when none can be made.
    virtual Flocker* SpawnFlocker();

    Flocker* HeadFlocker() const { return m_HeadFlocker.Get(); }
    // Every bird that follows the head, directly or through others: a bird's followers together, then the
    // followers of each of them in turn. The head is not in it.
    std::vector<Flocker*> FlockerList() const;
    // Waiting, with a head bird, a buff to give and a plane to give it to.
    bool IsReady() const;
    float StateStartTime() const { return m_StateStartTime; }
    float StateTime() const;
    float TriggerActiveAfter() const { return m_TriggerActiveAfter; }
    Engine::Vector3 HeadFollowStartPosition() const { return m_HeadFollowStartPosition; }
    // The flock buff effect that has this flock escort the plane; null while it does not.
    Flying::Buffs::FlockBuffEffect* Escort() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    virtual void OnStateWillChange(FlockState oldState, FlockState newState);
    virtual void OnStateDidChange(FlockState oldState, FlockState newState);

private:
    void BuffPlane();
    std::vector<std::vector<Flocker*>> Rows() const;
    // Appends the bird to its row and links it to the bird of the row before that covers its column.
    Flocker* RowLeader(const std::vector<Flocker*>& previousRow, int col, int row) const;
    Engine::Vector2 Jitter() const;

    std::vector<Engine::Asset<Engine::GameObject>> m_FlockerPrefabs;
    int m_SpawnCount = 6;
    Engine::Vector2 m_Spacing{1.0f, 1.0f};
    Engine::Vector2 m_SpacingOffset;
    Engine::Ref<Flocker> m_PlacedHeadFlocker;
    Engine::Ref<Engine::Transform> m_HeadFollowTransform;
    bool m_AnimateHeadDuringWait = true;
    Engine::Asset<Engine::GameObject> m_BuffPrefab;
    Engine::Asset<Engine::GameObject> m_BuffGroupPrefab;
    Engine::Ref<Engine::Transform> m_AudioTransform;

    float m_StateStartTime = 0.0f;
    Engine::Vector2 m_PreShiftPosition;
    // Not saved with the scene: 0 until the flock buff sets it.
    float m_MaxSpeedScale = 0.0f;
    FlockState m_State = FlockState::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<Flocker> m_HeadFlocker;
    float m_TriggerActiveAfter = 0.0f;
    Engine::Vector3 m_HeadFollowStartPosition;
    Engine::Ref<Flying::Buffs::FlockBuffEffect> m_Escort;
};

} // namespace Aerivo::Interactive

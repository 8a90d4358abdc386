#pragma once

#include "src/game/flying/buffs/IBuff.h"
#include "src/game/flying/trails/IPlaneTrail.h"
#include "src/game/flying/trails/PlaneTrailConfig.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/utils/GameObjectPool.h"
#include "src/utils/IPooledObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"

namespace Aerivo::Flying::Trails {

// The life every pooled trail kind shares: attached to a carrier, detached under another parent where it finishes
// its visuals, then back to its pool (or destroyed). TState is the kind's own state enumeration with the values
// Unknown 0, Attached 1 and Detached 2; a kind adds its visuals by overriding Initialize and Detach, the will-change
// and did-change steps, and the shift and notification members.
template <class TState>
class PlaneTrail : public Engine::Behaviour, public IPlaneTrail, public PelkUtils::IPooledObject {
public:
    // IPooledObject
    void SetGameObjectPool(PelkUtils::GameObjectPool* pool) override { GameObjectPool = pool; }
    // Unknown, then back to the pool, or the object destroyed without one.
    void Destroy() override {
        SetState(TState::Unknown);
        if (PelkUtils::GameObjectPool* pool = GameObjectPool.Get())
            pool->Destroy(GetGameObject());
        else
            Engine::Object::Destroy(GetGameObject());
    }

    // IPlaneTrail
    Engine::Transform* Transform() override {
        if (!m_Transform) m_Transform = GetTransform();
        return m_Transform.Get();
    }
    Buffs::IBuff* TrailSourceBuff() override { return TrailSourceBuffRef.Get(); }
    void SetTrailSourceBuff(Buffs::IBuff* buff) override { TrailSourceBuffRef = buff; }
    void Initialize(Engine::Transform* parent) override {
        Restart();
        Utility::AerivoExtensions::AffixTo(Transform(), parent);
        SetState(TState::Attached);
    }
    void OnPlaneThrottleStop() override {}
    void OnPlaneThrottleStart() override {}
    const PlaneTrailConfig& Config() override { return m_TrailConfig; }
    void OnBuffRefresh(Buffs::IBuff* buff, const Engine::GameObject* refreshPrefab,
                       Engine::Transform* source) override {
        (void)buff;
        (void)refreshPrefab;
        (void)source;
    }
    void Detach(Engine::Transform* parent) override {
        Transform()->SetParent(parent, true);
        SetState(TState::Detached);
    }
    bool IsActive() override { return m_State != TState::Unknown; }

    // IShiftable, ITeleportableObserver
    void PreShift() override { PreShiftPosition = Position2D(); }
    void PostShift() override { Shift(Position2D() - PreShiftPosition); }
    void Shift(Engine::Vector2 delta) override { (void)delta; }
    void OnTeleport(Interactive::ITeleportable* teleportable, const Engine::Vector2& delta) override {
        (void)teleportable;
        (void)delta;
    }

    TState State() const { return m_State; }
    // A value equal to the current one changes nothing.
    void SetState(TState state) {
        if (state == m_State) return;
        const TState old = m_State;
        WillChangeState(old, state);
        m_State = state;
        StateStartTime = Engine::Time::Time();
        DidChangeState(old, state);
    }
    float StateTime() const { return Engine::Time::Time() - StateStartTime; }

    PlaneTrailConfig m_TrailConfig;
    float StateStartTime = 0.0f;
    Engine::Vector2 PreShiftPosition;
    Engine::Ref<Buffs::IBuff> TrailSourceBuffRef;
    Engine::Ref<PelkUtils::GameObjectPool> GameObjectPool;

protected:
    virtual void WillChangeState(TState from, TState to) {
        (void)from;
        (void)to;
    }
    virtual void DidChangeState(TState from, TState to) {
        (void)from;
        (void)to;
    }
    // A pool that runs out hands its oldest instance out again without telling it, after it passed through the
    // inactive holder, where its routines ended. Initialize then starts it afresh from Unknown, so entering
    // Attached runs again even when it was attached.
    virtual void Restart() {
        if (m_State == TState::Unknown) return;
        StopAllRoutines();
        m_State = TState::Unknown;
    }
    Engine::Vector2 Position2D() {
        const Engine::Vector3 position = Transform()->Position();
        return Engine::Vector2(position.x, position.y);
    }

private:
    TState m_State = TState::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying::Trails

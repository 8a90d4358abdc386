#pragma once

#include "src/game/flying/trails/IPlaneTrail.h"
#include "src/game/flying/trails/ObjectTrailState.h"
#include "src/game/flying/trails/PlaneTrailConfig.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying::Trails {

class PresetObjectTrail;
class TrailObject;

// Tows a chain of trail objects behind the plane. Each collection of its buff adds a link (or adopts a preset
// chain strung in the world); once let go, the chain falls from its head for a few seconds and goes with the
// trail. Not pooled: it ends by destroying itself.
class ObjectTrail : public Engine::Behaviour, public IPlaneTrail {
public:
    bool m_AddAtFront = true;
    PlaneTrailConfig m_TrailConfig;
    float m_StateStartTime = 0.0f;
    Engine::Vector2 PreShiftPosition;

    virtual bool AddAtFront() { return m_AddAtFront; }
    virtual ObjectTrailState State() { return m_State; }
    // A value equal to the current one changes nothing.
    virtual void SetState(ObjectTrailState state);
    virtual float StateStartTime() { return m_StateStartTime; }
    virtual void SetStateStartTime(float time) { m_StateStartTime = time; }
    virtual float StateTime();

    // IPlaneTrail
    Engine::Transform* Transform() override;
    Buffs::IBuff* TrailSourceBuff() override { return m_TrailSourceBuff.Get(); }
    void SetTrailSourceBuff(Buffs::IBuff* buff) override { m_TrailSourceBuff = buff; }
    void Initialize(Engine::Transform* parent) override;
    void OnPlaneThrottleStop() override {}
    void OnPlaneThrottleStart() override {}
    const PlaneTrailConfig& Config() override { return m_TrailConfig; }
    // Adopts the source's preset chain when it has one, else adds a link made from refreshPrefab.
    void OnBuffRefresh(Buffs::IBuff* buff, const Engine::GameObject* refreshPrefab, Engine::Transform* source) override;
    void Detach(Engine::Transform* parent) override;
    bool IsActive() override { return m_State != ObjectTrailState::Unknown; }

    // IShiftable, ITeleportableObserver: the towed chain jumps with the plane.
    void PreShift() override;
    void PostShift() override;
    void Shift(Engine::Vector2 delta) override;
    void OnTeleport(Interactive::ITeleportable* teleportable, const Engine::Vector2& delta) override;
    virtual void ResetToDefaults() { m_AddAtFront = ObjectTrail().m_AddAtFront; }

    TrailObject* FirstTrailObject() { return m_FirstTrailObject.Get(); }
    void SetFirstTrailObject(TrailObject* trailObject) { m_FirstTrailObject = trailObject; }
    // Follows the template (a link, an object trail or a buff) until it reaches a link, and tows that.
    void SpawnAndAttach(const Engine::GameObject* prefab);
    void Attach(TrailObject* trailObject);

protected:
    void LateUpdate() override;
    virtual void OnStateWillChange(ObjectTrailState from, ObjectTrailState to) {
        (void)from;
        (void)to;
    }
    virtual void OnStateDidChange(ObjectTrailState from, ObjectTrailState to) {
        (void)from;
        (void)to;
    }

private:
    ENGINE_TYPE_ACCESS(ObjectTrail);

    void SpawnAndAttach(const Engine::GameObject* prefab, int depth);
    // Tows the preset chain of the source when it has a head to give.
    bool AdoptPreset(Engine::Transform* source);

    ObjectTrailState m_State = ObjectTrailState::Unknown;
    Engine::Ref<Engine::Transform> m_Transform;
    Engine::Ref<Buffs::IBuff> m_TrailSourceBuff;
    Engine::Ref<TrailObject> m_FirstTrailObject;
};

} // namespace Aerivo::Flying::Trails

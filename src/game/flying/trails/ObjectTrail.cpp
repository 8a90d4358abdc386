/*
 * Tows a chain of links behind a carrier, starting from a link already among its children, a
 * configured template or a preset chain. Initialize fixes the trail to the carrier and sets
 * Attached, and from then on LateUpdate drives the chain through its first link alone. Later buff
 * refreshes go through AdoptPreset or SpawnAndAttach, which both end in Attach. Detach only
 * changes parent and state; the state's start time then tells LateUpdate when to destroy the chain
 * and the trail.
 */
#include "src/game/flying/trails/ObjectTrail.h"

#include "src/game/flying/buffs/BuffEffect.h"
#include "src/game/flying/buffs/IBuff.h"
#include "src/game/flying/buffs/IBuffEffect.h"
#include "src/game/flying/trails/PresetObjectTrail.h"
#include "src/game/flying/trails/TrailObject.h"
#include "src/game/utility/AerivoExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::Trails::ObjectTrail, "Aerivo.Flying.Trails.ObjectTrail") {
    type.Base<Engine::Behaviour>()
        .Field("AddAtFront", &Self::m_AddAtFront)
        .Field("m_TrailConfig", &Self::m_TrailConfig);
}

namespace Aerivo::Flying::Trails {

namespace {
// Seconds a let-go chain falls before it goes.
constexpr float FallSeconds = 3.0f;
// Templates naming templates deeper than this are taken for a loop.
constexpr int MaxTemplateDepth = 8;
} // namespace

Engine::Transform* ObjectTrail::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

// The first hook runs while State() still gives the old value, the second after both the state and
// its start time are new. Because an equal state returns early, a second Detach does not restart
// the fall.
void ObjectTrail::SetState(ObjectTrailState state) {
    if (state == m_State) return;
    const ObjectTrailState old = m_State;
    OnStateWillChange(old, state);
    m_State = state;
    m_StateStartTime = Engine::Time::Time();
    OnStateDidChange(old, state);
}

// Until the first state change the start time is 0, so this returns the whole clock reading.
float ObjectTrail::StateTime() {
    return Engine::Time::Time() - m_StateStartTime;
}

void ObjectTrail::Initialize(Engine::Transform* parent) {
    Utility::AerivoExtensions::AffixTo(Transform(), parent);
    // A template may carry its first link; a preset chain then hangs on behind it.
    m_FirstTrailObject = GetComponentInChildren<TrailObject>(true);
    // The configured template wins when there is no link yet. The buff's source is consulted only
    // if a child link was found or no template is configured.
    if (!m_FirstTrailObject && m_TrailConfig.Prefab) {
        SpawnAndAttach(m_TrailConfig.Prefab.get());
    } else if (Buffs::IBuff* buff = TrailSourceBuff()) {
        AdoptPreset(buff->BuffSource());
    }
    SetState(ObjectTrailState::Attached);
}

// Returns false before changing anything, so OnBuffRefresh can fall back to making a link from its
// template.
bool ObjectTrail::AdoptPreset(Engine::Transform* source) {
    if (!source) return false;
    PresetObjectTrail* preset = source->GetComponent<PresetObjectTrail>();
    if (!preset || !preset->HeadObject()) return false;
    Attach(preset->HeadObject());
    preset->OnHeadAdopted();
    return true;
}

void ObjectTrail::OnBuffRefresh(Buffs::IBuff* buff, const Engine::GameObject* refreshPrefab,
                                Engine::Transform* source) {
    (void)buff;
    if (!AdoptPreset(source)) SpawnAndAttach(refreshPrefab);
}

void ObjectTrail::SpawnAndAttach(const Engine::GameObject* prefab) {
    SpawnAndAttach(prefab, 0);
}

void ObjectTrail::SpawnAndAttach(const Engine::GameObject* prefab, int depth) {
    if (!prefab) return;
    // The first call has depth 0, so depths 0 to 7 may each make a copy and depth 8 logs and
    // stops.
    if (depth >= MaxTemplateDepth) {
        Engine::Log::ErrorFormat(this, "{0} nests trail templates too deeply (a loop?); no link made", prefab->Name());
        return;
    }
    // The template is instantiated before its kind is known. The copy stays only if it is itself a
    // link; otherwise it serves to find the next template.
    Engine::GameObject* copy = Engine::Object::Instantiate(prefab);
    if (auto* link = copy->GetComponent<TrailObject>()) {
        Attach(link);
        return;
    }
    if (auto* trail = copy->GetComponent<ObjectTrail>(); trail && trail->m_TrailConfig.Prefab) {
        SpawnAndAttach(trail->m_TrailConfig.Prefab.get(), depth + 1);
    } else {
        for (Buffs::IBuffEffect* effect : copy->GetComponents<Buffs::IBuffEffect>()) {
            const PlaneTrailConfig* config = effect->TrailConfig();
            // The first effect that affects the trail and has a template is used, and the break
            // keeps one buff from adding several links.
            if ((effect->Affects() & Buffs::BuffEffect::Trail) != Buffs::BuffEffect::None && config && config->Prefab) {
                SpawnAndAttach(config->Prefab.get(), depth + 1);
                break;
            }
        }
    }
    // Destroyed after the recursion, because the template passed down is read from this copy's own
    // components. A copy that leads to no link ends here too.
    Engine::Object::Destroy(copy);
}

void ObjectTrail::Attach(TrailObject* trailObject) {
    if (!trailObject) return;
    Engine::Transform* link = trailObject->Transform();
    link->SetPosition(Transform()->Position());
    // Out of the carrier's hierarchy: links move in world space, not with the plane.
    link->SetParent(nullptr, true);
    // With A as the first link and C arriving, adding at the front makes C the first link, while
    // the other branch leaves A first and hands C to it.
    if (TrailObject* first = FirstTrailObject()) {
        if (AddAtFront()) {
            first->InsertHead(trailObject);
            m_FirstTrailObject = trailObject;
        } else {
            first->Connect(trailObject);
        }
    } else {
        m_FirstTrailObject = trailObject;
        trailObject->ConnectHead(Transform());
    }
}

void ObjectTrail::Detach(Engine::Transform* parent) {
    Transform()->SetParent(parent, true);
    SetState(ObjectTrailState::Detached);
}

void ObjectTrail::LateUpdate() {
    TrailObject* first = FirstTrailObject();
    if (m_State == ObjectTrailState::Attached) {
        if (first) first->AttachedUpdate(true);
    } else if (m_State == ObjectTrailState::Detached) {
        // The comparison is strict: a trail detached at 10.0 goes in the first LateUpdate after
        // 13.0.
        if (first) first->DetachedUpdate();
        // Without a chain it goes too: each swap would otherwise leave an unpooled copy behind.
        if (StateTime() > FallSeconds) {
            // The links were taken out of every hierarchy in Attach, so destroying this object
            // would not take them along; the chain has to go first.
            if (first) first->DestroyChain();
            m_FirstTrailObject = nullptr;
            Engine::Object::Destroy(GetGameObject());
        }
    }
}

// Must run before the world moves, since PostShift measures the shift against this position.
void ObjectTrail::PreShift() {
    const Engine::Vector3 position = Transform()->Position();
    PreShiftPosition = Engine::Vector2(position.x, position.y);
}

void ObjectTrail::PostShift() {
    const Engine::Vector3 position = Transform()->Position();
    // The links have no parent and miss the move that the trail makes with its carrier. If the
    // trail went from x 1000 to x 0, the chain gets (-1000, 0).
    Shift(Engine::Vector2(position.x, position.y) - PreShiftPosition);
}

void ObjectTrail::Shift(Engine::Vector2 delta) {
    if (TrailObject* first = FirstTrailObject()) first->Shift(delta);
}

void ObjectTrail::OnTeleport(Interactive::ITeleportable* teleportable, const Engine::Vector2& delta) {
    (void)teleportable;
    Shift(delta);
}

} // namespace Aerivo::Flying::Trails

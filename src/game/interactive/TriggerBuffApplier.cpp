/*
 * Turns trigger contacts into buff requests: the enter and stay callbacks each check their own
 * flag and go through Apply, which resolves the collider to a plane and passes it to the buff
 * controller with this object's transform.
 */
#include "src/game/interactive/TriggerBuffApplier.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/flying/buffs/BuffController.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::TriggerBuffApplier, "Aerivo.Interactive.TriggerBuffApplier") {
    type.Base<Engine::Behaviour>()
        .Field("m_Buff", &Self::m_Buff)
        .Field("m_OnEnter", &Self::m_OnEnter)
        .Field("m_OnStay", &Self::m_OnStay);
}

namespace Aerivo::Interactive {

Engine::Transform* TriggerBuffApplier::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void TriggerBuffApplier::Apply(Engine::Collider2D* other) {
    Flying::PlaneController* plane = PlaneContact::AnyCollider(other);
    if (!plane || !m_Buff) return;
    // Without a controller the request is dropped, not queued; with m_OnStay set, the next stay
    // callback tries again.
    if (Flying::Buffs::BuffController* buffs = Flying::Buffs::BuffController::Instance())
        buffs->ApplyBuff(plane, Transform(), m_Buff.get());
}

void TriggerBuffApplier::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (m_OnEnter) Apply(other);
}

void TriggerBuffApplier::OnTriggerStay2D(Engine::Collider2D* other) {
    // Independent of m_OnEnter: with only this flag set, the first stay callback applies the buff.
    if (m_OnStay) Apply(other);
}

} // namespace Aerivo::Interactive

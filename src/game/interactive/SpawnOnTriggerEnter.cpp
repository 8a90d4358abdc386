/*
 * Puts a new effect on the plane each time one of its colliders enters the trigger. The plane's
 * transform becomes the effect's parent, while this object supplies the x and y of the place.
 * Repeated contacts add further effects, as no earlier one is remembered.
 */
#include "src/game/interactive/SpawnOnTriggerEnter.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::SpawnOnTriggerEnter, "Aerivo.Interactive.SpawnOnTriggerEnter") {
    type.Base<Engine::Behaviour>().Field("m_OnApplyEffectPrefab", &Self::m_OnApplyEffectPrefab);
}

namespace Aerivo::Interactive {

Engine::Transform* SpawnOnTriggerEnter::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::GameObject* SpawnOnTriggerEnter::SpawnEffect(Engine::Transform* parent) {
    // Either one missing means no spawn, so callers must expect a null result.
    if (!m_OnApplyEffectPrefab || !parent) return nullptr;
    Engine::GameObject* effect = Engine::Object::Instantiate(m_OnApplyEffectPrefab.get(), parent);
    const Engine::Vector3 here = Transform()->Position();
    // Set after instantiating, so it replaces the position the new effect got from its template
    // and parent. With the parent at z 2 the effect sits at 1.86.
    effect->GetTransform()->SetPosition({here.x, here.y, parent->Position().z - DepthInFrontOfPlane});
    return effect;
}

void SpawnOnTriggerEnter::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (Flying::PlaneController* plane = PlaneContact::AnyCollider(other)) SpawnEffect(plane->Transform());
}

} // namespace Aerivo::Interactive

/*
 * Switches an item on at the top level of the scene when it leaves its pool and off under the pool
 * when it returns.
 */
#include "src/game/particles/EmitterItem.h"

#include "src/game/particles/EmitterItemPool.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Particles::EmitterItem, "Aerivo.Particles.EmitterItem") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Particles {

Engine::Transform* EmitterItem::CachedTransform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

EmitterItemPool* EmitterItem::PoolRef() const {
    return m_PoolRef.Get();
}

void EmitterItem::SetPoolRef(EmitterItemPool* pool) {
    m_PoolRef = pool;
}

void EmitterItem::OnDepool(PelkUtils::IComponentPool* pool) {
    (void)pool;
    SetEnabled(true);
    CachedTransform()->SetParent(nullptr, true);
    GetGameObject()->SetActive(true);
}

void EmitterItem::OnRepool(PelkUtils::IComponentPool* pool) {
    SetEnabled(false);
    // A pool of another type leaves the parent as it is, but the item is still switched off.
    if (auto* home = dynamic_cast<EmitterItemPool*>(pool)) CachedTransform()->SetParent(home->GetTransform(), true);
    GetGameObject()->SetActive(false);
}

void EmitterItem::Recycle() {
    // Without a pool to return to, the whole object is destroyed, not just this component.
    if (m_PoolRef)
        m_PoolRef->Repool(this);
    else
        Destroy(GetGameObject());
}

} // namespace Aerivo::Particles

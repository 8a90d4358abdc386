/*
 * Shows the figure in a slot whose object name equals the given passenger name. MomentView passes
 * enum value names, so the children must be spelled exactly like them.
 */
#include "src/game/moments/MomentViewPassengerContentSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentViewPassengerContentSet, "Aerivo.Moments.MomentViewPassengerContentSet") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Moments {

Engine::Transform* MomentViewPassengerContentSet::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void MomentViewPassengerContentSet::ConfigPassenger(const std::string& passengerName) {
    Engine::Transform* own = Transform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        Engine::GameObject* child = own->GetChild(i)->GetGameObject();
        // A name without a match hides all the direct children, while the slot's own object stays
        // as it was.
        child->SetActive(child->Name() == passengerName);
    }
}

} // namespace Aerivo::Moments

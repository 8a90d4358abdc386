#include "src/game/flying/PlaneRollObvserverToggleTransformsPositions.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::PlaneRollObvserverToggleTransformsPositions,
            "Aerivo.Flying.PlaneRollObvserverToggleTransformsPositions") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Flying {

Engine::Transform* PlaneRollObvserverToggleTransformsPositions::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void PlaneRollObvserverToggleTransformsPositions::OnPlaneRolled(bool hasRolled) {
    if (hasRolled == m_Rolled) return;
    Engine::Transform* transform = Transform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        Engine::Transform* child = transform->GetChild(i);
        Engine::Vector3 local = child->LocalPosition();
        local.z = -local.z;
        child->SetLocalPosition(local);
    }
    m_Rolled = hasRolled;
}

} // namespace Aerivo::Flying

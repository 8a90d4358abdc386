/*
 * Overwrites the world z on enabling and again in the late update, so a depth change made by a
 * parent or another component earlier in the frame does not last.
 */
#include "src/game/utility/KeepTransformAtDepth.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::KeepTransformAtDepth, "Aerivo.Utility.KeepTransformAtDepth") {
    type.Base<Engine::Behaviour>().Field("m_Depth", &Self::m_Depth);
}

namespace Aerivo::Utility {

void KeepTransformAtDepth::UpdateDepth() {
    Engine::Vector3 position = Transform()->Position();
    position.z = m_Depth;
    Transform()->SetPosition(position);
}

Engine::Transform* KeepTransformAtDepth::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void KeepTransformAtDepth::OnEnable() {
    // Puts the object in place at once instead of leaving it at its old depth until the next late
    // update.
    UpdateDepth();
}

void KeepTransformAtDepth::LateUpdate() {
    UpdateDepth();
}

} // namespace Aerivo::Utility

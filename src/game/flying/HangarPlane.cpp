/*
 * Turns a hangar model to one of two facings and reports the world box around its meshes.
 * Initialize rotates the root and passes the same flip flag to the landing-gear parts below it.
 * Bounds measures on its first call only, and later calls move the stored box with the transform.
 */
#include "src/game/flying/HangarPlane.h"

#include "src/game/flying/HangarLandingGear.h"
#include "src/utils/RendererExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"

ENGINE_TYPE(Aerivo::Flying::HangarPlane, "Aerivo.Flying.HangarPlane") {
    type.Base<Engine::Behaviour>().Field("m_PlaneType", &Self::m_PlaneType);
}

namespace Aerivo::Flying {

Engine::Transform* HangarPlane::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void HangarPlane::Initialize(bool isFlipped) {
    m_IsFlipped = isFlipped;
    Transform()->SetRotation(Engine::Quaternion::Euler(0, isFlipped ? 180.0f : 0.0f, 0));
    // The half turn sends a part at local z 0.5 to the far side; giving it local z -0.5 brings it
    // back to the near one.
    for (HangarLandingGear* gear : GetGameObject()->GetComponentsInChildren<HangarLandingGear>())
        gear->UpdatePosition(m_IsFlipped);
}

Engine::Bounds HangarPlane::Bounds() {
    if (!m_IsBoundsInitialized) {
        Engine::Bounds box(Engine::Vector3::Zero(), Engine::Vector3::Zero());
        bool first = true;
        for (const Engine::MeshRenderer* renderer : GetGameObject()->GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Engine::Bounds one = PelkUtils::RendererExtensions::GetBounds(*renderer);
            // The first box replaces the zero one instead of extending it, or the world origin
            // would always lie inside the result.
            if (first) {
                box = one;
                first = false;
            } else {
                box.Encapsulate(one);
            }
        }
        // The centre is kept in local space so that it follows later moves of the model.
        m_Bounds = Engine::Bounds(Transform()->InverseTransformPoint(box.center), box.Size());
        m_IsBoundsInitialized = true;
    }
    return Engine::Bounds(Transform()->TransformPoint(m_Bounds.center), m_Bounds.Size());
}

} // namespace Aerivo::Flying

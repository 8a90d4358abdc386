/*
 * Changes a member's depth and then shifts its x and y so that it stays under the same screen
 * point. Because it overrides SetElementDepth, the base group's joining and compacting get this
 * correction as well. Without a camera it acts like the plain depth group.
 */
#include "src/game/utility/PerspectiveDepthGroup.h"

#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(Aerivo::Utility::PerspectiveDepthGroup, "Aerivo.Utility.PerspectiveDepthGroup") {
    type.Base<Aerivo::Utility::DepthGroup>().Field("m_Camera", &Self::m_Camera);
}

namespace Aerivo::Utility {

void PerspectiveDepthGroup::SetElementDepth(IDepthGroupElement* element, float depth) {
    // Must be read before the base call overwrites z, as the screen point is computed from it.
    const Engine::Vector3 initial = element->Transform()->Position();
    DepthGroup::SetElementDepth(element, depth);
    PreserveScreenPos(element, initial);
}

void PerspectiveDepthGroup::PreserveScreenPos(IDepthGroupElement* element,
                                              const Engine::Vector3& initialWorldPosition) {
    Engine::Transform* transform = element->Transform();
    const float z = transform->Position().z;
    if (!Camera() || Engine::Mathf::Approximately(initialWorldPosition.z, z)) return;
    Engine::Vector3 screen = WorldToScreenPoint(initialWorldPosition);
    screen.z = 0;
    // For a camera at (0, 0, -10) looking along +z, a member moved from (4, 0, 0) to z = -5 is at
    // half the distance, so its x becomes 2.
    transform->SetPosition(ScreenToWorldPoint(screen, z));
}

Engine::Vector3 PerspectiveDepthGroup::WorldToScreenPoint(const Engine::Vector3& worldPosition) const {
    return Camera()->WorldToScreenPoint(worldPosition);
}

Engine::Vector3 PerspectiveDepthGroup::ScreenToWorldPoint(const Engine::Vector3& screenPoint, float z) const {
    const Engine::Camera* camera = Camera();
    // The camera call expects a distance from the camera, so its own z is taken off: z = 5 seen
    // from -10 gives 15.
    return camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, z - camera->GetTransform()->Position().z});
}

} // namespace Aerivo::Utility

#include "src/game/flying/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "src/game/utility/AerivoExtensions.h"
#include "src/game/utility/SceneCurrent.h"

ENGINE_TYPE(Aerivo::Flying::CameraController, "Aerivo.Flying.CameraController") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Flying {

using Current_ = Utility::SceneCurrent<CameraController>;

CameraController* CameraController::Current() {
    return Current_::Get();
}

Engine::Camera* CameraController::Camera() {
    if (!m_Camera) m_Camera = GetComponent<Engine::Camera>();
    return m_Camera.Get();
}

Engine::Transform* CameraController::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

Engine::Bounds CameraController::BoundsAtZ(float z) {
    Engine::Camera* camera = Camera();
    return camera ? Utility::AerivoExtensions::BoundsAtZ(camera, z) : Engine::Bounds();
}

void CameraController::EndPullBackMode() {
    if (m_PullBackModeCount > 0) --m_PullBackModeCount;
}

void CameraController::OnEnable() {
    Current_::Enable(this);
}

void CameraController::OnDisable() {
    Current_::Disable(this);
}

} // namespace Aerivo::Flying

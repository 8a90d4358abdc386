/*
 * Connects a touch area to the flight camera at start: Start resolves the area through
 * TouchArea(), asks the current camera controller for its camera and passes it on. A missing area
 * ends the work silently, a missing camera with a warning.
 */
#include "src/game/utility/SetTouchAreaCameraOnStart.h"

#include "src/game/flying/CameraController.h"
#include "src/touch/TouchArea.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"

ENGINE_TYPE(Aerivo::Utility::SetTouchAreaCameraOnStart, "Aerivo.Utility.SetTouchAreaCameraOnStart") {
    type.Base<Engine::Behaviour>().Field("m_TouchArea", &Self::m_TouchArea);
}

namespace Aerivo::Utility {

PelkTouch::TouchArea* SetTouchAreaCameraOnStart::TouchArea() {
    // The result is kept in the reflected field, so an authored area wins and a failed search is
    // repeated on the next call.
    if (!m_TouchArea) m_TouchArea = GetComponent<PelkTouch::TouchArea>();
    return m_TouchArea.Get();
}

void SetTouchAreaCameraOnStart::Start() {
    PelkTouch::TouchArea* area = TouchArea();
    if (!area) return;
    Flying::CameraController* controller = Flying::CameraController::Current();
    Engine::Camera* camera = controller ? controller->Camera() : nullptr;
    // Without a flight camera the area keeps the camera it has.
    if (!camera) {
        Engine::Log::Warning("No flight camera to give the touch area", this);
        return;
    }
    area->SetCamera(camera);
}

} // namespace Aerivo::Utility

/*
 * Copies the current plane's world rotation onto this object every frame. Without a plane nothing
 * is written, so the last rotation stays.
 */
#include "src/game/utility/RotateWithPlane.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::RotateWithPlane, "Aerivo.Utility.RotateWithPlane") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Utility {

void RotateWithPlane::Update() {
    if (Flying::PlaneController* plane = Flying::PlaneController::Current())
        GetTransform()->SetRotation(plane->Transform()->Rotation());
}

} // namespace Aerivo::Utility

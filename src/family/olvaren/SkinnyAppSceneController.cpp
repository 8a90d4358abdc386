/*
 * Registers the controller with reflection, based directly on SceneController, and exposes its
 * home button handler.
 */
#include "src/family/olvaren/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Olvaren::SkinnyAppSceneController, "Olvaren.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

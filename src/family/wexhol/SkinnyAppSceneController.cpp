/*
 * Registers the scene controller for reflection and exposes its home button handler by name.
 */
#include "src/family/wexhol/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Wexhol::SkinnyAppSceneController, "Wexhol.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

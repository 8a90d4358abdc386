/*
 * Registers the scene controller for reflection and exposes its home button handler by name.
 */
#include "src/family/yavrin/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Yavrin::SkinnyAppSceneController, "Yavrin.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

/*
 * Registers the Jastrel scene controller for reflection and exposes its home button handler by
 * name.
 */
#include "src/family/jastrel/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Jastrel::SkinnyAppSceneController, "Jastrel.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

/*
 * Registers the Fotta scene controller for reflection and exposes its home button handler by name.
 */
#include "src/family/fotta/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Fotta::SkinnyAppSceneController, "Fotta.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

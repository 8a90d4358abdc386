/*
 * Registers the Bantrow scene controller for reflection and exposes its home button handler by
 * name.
 */
#include "src/family/bantrow/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Bantrow::SkinnyAppSceneController, "Bantrow.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

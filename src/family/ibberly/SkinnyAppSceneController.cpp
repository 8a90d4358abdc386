/*
 * Registers the Ibberly scene controller for reflection and exposes its home button handler by
 * name.
 */
#include "src/family/ibberly/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Ibberly::SkinnyAppSceneController, "Ibberly.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

/*
 * Registers the controller directly on SceneController and exposes the inherited home button
 * handler by name.
 */
#include "src/family/quastle/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Quastle::SkinnyAppSceneController, "Quastle.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

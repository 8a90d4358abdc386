#include "src/family/nivvet/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Nivvet::SkinnyAppSceneController, "Nivvet.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

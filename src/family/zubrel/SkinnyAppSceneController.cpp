#include "src/family/zubrel/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Zubrel::SkinnyAppSceneController, "Zubrel.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

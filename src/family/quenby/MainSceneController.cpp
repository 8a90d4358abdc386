#include "src/family/quenby/MainSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Quenby::MainSceneController, "Quenby.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

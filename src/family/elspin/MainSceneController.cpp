#include "src/family/elspin/MainSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Elspin::MainSceneController, "Elspin.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

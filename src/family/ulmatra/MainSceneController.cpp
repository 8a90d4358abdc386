#include "src/family/ulmatra/MainSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(ulmatra::MainSceneController, "ulmatra.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

#include "src/family/ferrodin/MainSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Ferrodin::MainSceneController, "Ferrodin.MainSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

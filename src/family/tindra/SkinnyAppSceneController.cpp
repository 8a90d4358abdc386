#include "src/family/tindra/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Tindra::SkinnyAppSceneController, "Tindra.SkinnyAppSceneController") {
    type.Base<PelkNavigation::SceneController>().Method("OnHomeButtonClick", &Self::OnHomeButtonClick);
}

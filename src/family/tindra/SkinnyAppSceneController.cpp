#include "src/family/tindra/SkinnyAppSceneController.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Tindra::SkinnyAppSceneController, "Tindra.SkinnyAppSceneController") {
    type.Base<Family::SkinnyAppSceneControllerBase>();
}

/*
 * Registers the enumerators with the engine's reflection under their own names; a state added to
 * the enum needs its own entry here.
 */
#include "src/biz/ControllerState.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ControllerState, "PelkBiz.ControllerState") {
    type.Value("Unknown", Self::Unknown)
        .Value("Started", Self::Started)
        .Value("SceneWillAppear", Self::SceneWillAppear)
        .Value("SceneDidAppear", Self::SceneDidAppear)
        .Value("SceneWillDisappear", Self::SceneWillDisappear)
        .Value("SceneDidDisappear", Self::SceneDidDisappear);
}

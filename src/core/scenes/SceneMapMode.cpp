/*
 * Registers both modes by name, so reflected data can refer to them.
 */
#include "src/core/scenes/SceneMapMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkCore::Scenes::SceneMapMode, "PelkCore.Scenes.SceneMapMode") {
    type.Value("Editor", Self::Editor).Value("Player", Self::Player);
}

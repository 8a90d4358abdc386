/*
 * Registers the ten alignment constants with the reflection system under their text names; a
 * constant added to the enum needs its own entry here to be registered as well.
 */
#include "src/ui/MeshGraphicAlignMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUI::MeshGraphicAlignMode, "PelkUI.MeshGraphicAlignMode") {
    type.Value("None", Self::None)
        .Value("UpperLeft", Self::UpperLeft)
        .Value("UpperCenter", Self::UpperCenter)
        .Value("UpperRight", Self::UpperRight)
        .Value("MiddleLeft", Self::MiddleLeft)
        .Value("MiddleCenter", Self::MiddleCenter)
        .Value("MiddleRight", Self::MiddleRight)
        .Value("LowerLeft", Self::LowerLeft)
        .Value("LowerCenter", Self::LowerCenter)
        .Value("LowerRight", Self::LowerRight);
}

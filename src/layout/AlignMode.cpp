/*
 * Registers the alignment modes with the reflection system, pairing each enumerator with a name of
 * the same spelling; a new mode needs its own entry here to have one.
 */
#include "src/layout/AlignMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::AlignMode, "PelkLayout.AlignMode") {
    type.Value("None", Self::None)
        .Value("TopLeft", Self::TopLeft)
        .Value("TopCenter", Self::TopCenter)
        .Value("TopRight", Self::TopRight)
        .Value("MiddleLeft", Self::MiddleLeft)
        .Value("MiddleCenter", Self::MiddleCenter)
        .Value("MiddleRight", Self::MiddleRight)
        .Value("BottomLeft", Self::BottomLeft)
        .Value("BottomCenter", Self::BottomCenter)
        .Value("BottomRight", Self::BottomRight);
}

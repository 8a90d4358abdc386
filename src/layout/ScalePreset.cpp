/*
 * Registers the scale presets with reflection, each under the name of its enumerator.
 */
#include "src/layout/ScalePreset.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkLayout::ScalePreset, "PelkLayout.ScalePreset") {
    type.Value("None", Self::None)
        .Value("Phone", Self::Phone)
        .Value("Tablet", Self::Tablet)
        .Value("Custom", Self::Custom);
}

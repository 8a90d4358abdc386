/*
 * Registers both orientation values by name, so that reflected fields can use them.
 */
#include "src/utils/GradientOrientation.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUtils::GradientOrientation, "PelkUtils.GradientOrientation") {
    type.Value("Horizontal", Self::Horizontal).Value("Vertical", Self::Vertical);
}

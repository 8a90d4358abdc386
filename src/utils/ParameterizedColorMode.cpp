/*
 * Registers the colour modes with the type system under their text names.
 */
#include "src/utils/ParameterizedColorMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUtils::ParameterizedColorMode, "PelkUtils.ParameterizedColorMode") {
    type.Value("Constant", Self::Constant).Value("Gradient", Self::Gradient).Value("None", Self::None);
}

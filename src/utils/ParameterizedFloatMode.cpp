/*
 * Registers the modes of ParameterizedFloat with the type system under their text names.
 */
#include "src/utils/ParameterizedFloatMode.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUtils::ParameterizedFloatMode, "PelkUtils.ParameterizedFloatMode") {
    type.Value("Constant", Self::Constant)
        .Value("Linear", Self::Linear)
        .Value("Curve", Self::Curve)
        .Value("Sine", Self::Sine);
}

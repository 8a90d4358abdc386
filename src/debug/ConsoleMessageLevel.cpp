/*
 * Registers the five levels with reflection, under a type name that has a DevUI part the C++ name
 * lacks.
 */
#include "src/debug/ConsoleMessageLevel.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkDebug::ConsoleMessageLevel, "PelkDebug.DevUI.ConsoleMessageLevel") {
    type.Value("None", Self::None)
        .Value("Exceptions", Self::Exceptions)
        .Value("Errors", Self::Errors)
        .Value("Warnings", Self::Warnings)
        .Value("Messages", Self::Messages);
}

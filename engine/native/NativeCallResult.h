#pragma once

#include "engine/native/NativeValue.h"

#include <string>

namespace Engine {

// What a plug-in call gave: its value, or (value none) the error text that was logged.
struct NativeCallResult {
    NativeValue value;
    std::string error;

    bool Ok() const { return error.empty(); }
};

} // namespace Engine

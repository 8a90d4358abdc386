/*
 * Prints the four components to two decimals; even the largest floats fit the buffer.
 */
#include "engine/core/math/Vector4.h"

#include <cstdio>

namespace Engine {

std::string Vector4::ToString() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f, %.2f)", x, y, z, w);
    return buffer;
}

} // namespace Engine

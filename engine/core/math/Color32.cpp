/*
 * Prints the components as whole numbers; the casts make the arguments match the %u conversions.
 */
#include "engine/core/math/Color32.h"

#include <cstdio>

namespace Engine {

std::string Color32::ToString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "RGBA(%u, %u, %u, %u)", static_cast<unsigned>(r), static_cast<unsigned>(g),
                  static_cast<unsigned>(b), static_cast<unsigned>(a));
    return buffer;
}

} // namespace Engine

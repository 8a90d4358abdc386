/*
 * Formats the four stored fields to two decimals, so a negative size prints as negative.
 */
#include "engine/core/math/Rect.h"

#include <cstdio>

namespace Engine {

std::string Rect::ToString() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", x, y, width, height);
    return buffer;
}

} // namespace Engine

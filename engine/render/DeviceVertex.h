#pragma once

#include <cstdint>

namespace Engine {

// A vertex as the device draws it: pixel position (origin top left), 8-bit colour, texture coordinate
// (origin top left). Laid out exactly like SDL_Vertex.
struct DeviceVertex {
    float x = 0.0f, y = 0.0f;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0.0f, v = 0.0f;
};

} // namespace Engine

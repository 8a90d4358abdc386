#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"

#include <string>

namespace PelkDebug {

// A world-space text as it was drawn: kept until the font's atlas is rebuilt, so it can be drawn again.
struct Message {
    std::string Text;
    Engine::Matrix4x4 Transform;
    Engine::Color Color;
};

} // namespace PelkDebug

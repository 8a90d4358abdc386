#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Color.h"

namespace Engine {

class Texture2D;

// How a style looks in one state (normal, hover, active, focused and their "on" twins): the background
// image, nine-sliced by the style's border, and the text colour.
struct GUIStyleState {
    Asset<Texture2D> background;
    Color textColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
};

} // namespace Engine

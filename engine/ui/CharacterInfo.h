#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/ui/FontStyle.h"

namespace Engine::UI {

// Where a glyph sits and where its image is in the font's texture. Pixel bounds are relative to the pen
// on the baseline, y up; a glyph without ink (a space) has an empty box.
struct CharacterInfo {
    char32_t index = 0;
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    Vector2 uvBottomLeft, uvBottomRight, uvTopLeft, uvTopRight;

    bool HasInk() const { return maxX > minX && maxY > minY; }
};

} // namespace Engine::UI

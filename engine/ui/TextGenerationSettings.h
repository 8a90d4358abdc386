/*
 * Carries the inputs for parsing and laying out one text, so that measuring and drawing can work
 * from the same values.
 */
#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/HorizontalWrapMode.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/VerticalWrapMode.h"

namespace Engine::UI {

class Font;

struct TextGenerationSettings {
    // A plain pointer, so the font must outlive the call that uses it; with null, nothing is laid
    // out and sizes come back as 0.
    Font* font = nullptr;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::White();
    bool richText = true;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Where the text goes, in the graphic's space.
    Rect rect;
};

} // namespace Engine::UI

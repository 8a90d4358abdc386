#pragma once

#include "engine/core/math/Rect.h"

namespace Engine::UI {
class Canvas;
class RectTransform;
} // namespace Engine::UI

namespace PelkUI {

class CanvasExtentions {
public:
    // The element's rectangle on the screen in pixels, origin at the top left and y growing downwards, as the
    // canvas's camera sees it (none for an overlay). A null argument gives a zero rectangle (logged).
    static Engine::Rect GetScreenRect(const Engine::UI::Canvas* canvas, Engine::UI::RectTransform* element);
};

} // namespace PelkUI

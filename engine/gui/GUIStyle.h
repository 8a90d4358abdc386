#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIStyleState.h"
#include "engine/gui/TextClipping.h"
#include "engine/ui/FontStyle.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace Engine {

namespace UI {
class Font;
}

// The look and the layout metrics of a GUI control. Sizes are GUI units (pixels under the identity GUI
// matrix). The box of a control is its rectangle; `padding` insets the content inside it, `margin` is
// the room the automatic layout keeps around it, `border` the unstretched edges of the nine-sliced
// background, `overflow` grows the background past the rectangle. `fixedWidth` / `fixedHeight` (0:
// none) override the content size; `stretchWidth` / `stretchHeight` let the layout give it the room
// left over. `fontSize` 0 and an unset `font` mean the skin's font at its own size.
class GUIStyle {
public:
    GUIStyle() = default;
    explicit GUIStyle(std::string styleName) : name(std::move(styleName)) {}

    // A style that draws nothing and has no padding or margins (GUIStyle.none).
    static GUIStyle& None();

    std::string name;
    GUIStyleState normal, hover, active, focused;
    GUIStyleState onNormal, onHover, onActive, onFocused;
    UI::RectOffset border, margin, padding, overflow;
    Asset<UI::Font> font;
    int fontSize = 0;
    UI::FontStyle fontStyle = UI::FontStyle::Normal;
    UI::TextAnchor alignment = UI::TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    TextClipping clipping = TextClipping::Overflow;
    Vector2 contentOffset;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    bool stretchWidth = true;
    bool stretchHeight = false;

    // The size the content needs unwrapped, padding included; fixed sizes win.
    Vector2 CalcSize(const GUIContent& content) const;
    // The height the content needs at this width (wrapped when the style wraps), padding included.
    float CalcHeight(const GUIContent& content, float width) const;
    // The narrowest (the widest word when wrapping, else the whole text) and the widest width.
    void CalcMinMaxWidth(const GUIContent& content, float& minWidth, float& maxWidth) const;
    // One line of text in this style's font and size.
    float LineHeight() const;

    // Draws the state's background and the content into the current GUI pass (repaint passes only).
    void Draw(const Rect& position, const GUIContent& content, bool isHover, bool isActive, bool on,
              bool hasKeyboardFocus) const;
    // The same, with hover, active and focus worked out for a control id: active while it is the hot
    // control, hover while the pointer is over it (and nothing else is hot), focused with the keyboard.
    void Draw(const Rect& position, const GUIContent& content, int controlId, bool on = false) const;

    // The font and size that draw this style's text (the skin's or the default font when unset).
    UI::Font* ResolvedFont() const;
    int ResolvedFontSize() const;
    // The state that draws for these flags; a state without a background borrows normal's (onNormal's).
    const GUIStyleState& StateFor(bool isHover, bool isActive, bool on, bool hasKeyboardFocus) const;
};

} // namespace Engine

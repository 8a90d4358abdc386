#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/gui/EventType.h"

#include <string>
#include <vector>

namespace Engine {

// What every GUI pass of the last frame drew or handled, control by control, for headless checks: the
// control's kind ("Button", "Label", "Window", ...), its text, its rectangle on the screen (pixels, top-left
// origin, through the GUI matrix), the part of it left visible by the clipping groups, and its on state. For checks of
// a screenshot, a repaint pass also keeps every text it drew (its glyphs' boxes on the screen, the clipping rectangle
// that cuts them, its colour) and the visible part of every style background it drew, each with its place in the
// drawing order (the number of the frame's quads drawn before it), so a check can tell what covers a text.
class GUIRecorder {
public:
    struct Control {
        std::string kind;
        std::string text;
        Rect screenRect;
        Rect visibleRect;
        bool on = false;
        int controlId = 0;
    };
    struct TextRun {
        std::string text;
        std::vector<Rect> glyphs;
        Rect clip;
        Color color;
        size_t order = 0;
    };
    struct Background {
        Rect visibleRect;
        size_t order = 0;
    };
    struct Pass {
        EventType type = EventType::Layout;
        std::vector<Control> controls;
        std::vector<TextRun> texts;
        std::vector<Background> backgrounds;
    };

    // The passes of the last frame, in the order they ran.
    const std::vector<Pass>& Passes() const { return m_Passes; }
    // The controls of the last frame's repaint pass.
    const std::vector<Control>& Repainted() const;
    // The texts (with a glyph, not fully transparent) and the backgrounds of the last frame's repaint pass.
    const std::vector<TextRun>& RepaintedTexts() const;
    const std::vector<Background>& RepaintedBackgrounds() const;
    // The first control of the repaint pass with this text (and kind, when given); null when none.
    const Control* Find(const std::string& text, const std::string& kind = {}) const;
    // Off by default outside tests, so a frame does not keep copies it never reads.
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool Enabled() const { return m_Enabled; }

    void BeginFrame();
    void BeginPass(EventType type);
    void Add(Control control);
    void AddText(TextRun text);
    void AddBackground(Background background);

private:
    bool m_Enabled = false;
    std::vector<Pass> m_Passes;
};

} // namespace Engine

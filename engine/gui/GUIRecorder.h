#pragma once

#include "engine/core/math/Rect.h"
#include "engine/gui/EventType.h"

#include <string>
#include <vector>

namespace Engine {

// What every GUI pass of the last frame drew or handled, control by control, for headless checks: the
// control's kind ("Button", "Label", "Window", ...), its text, its rectangle on the screen (pixels, top-left
// origin, through the GUI matrix), the part of it left visible by the clipping groups, and its on state.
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
    struct Pass {
        EventType type = EventType::Layout;
        std::vector<Control> controls;
    };

    // The passes of the last frame, in the order they ran.
    const std::vector<Pass>& Passes() const { return m_Passes; }
    // The controls of the last frame's repaint pass.
    const std::vector<Control>& Repainted() const;
    // The first control of the repaint pass with this text (and kind, when given); null when none.
    const Control* Find(const std::string& text, const std::string& kind = {}) const;
    // Off by default outside tests, so a frame does not keep copies it never reads.
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool Enabled() const { return m_Enabled; }

    void BeginFrame();
    void BeginPass(EventType type);
    void Add(Control control);

private:
    bool m_Enabled = false;
    std::vector<Pass> m_Passes;
};

} // namespace Engine

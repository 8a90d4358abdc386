/*
 * Keeps a log of GUI passes and answers queries from the most recent repaint pass. BeginFrame
 * empties the log, BeginPass opens a new record, and the Add calls append to the newest one, so
 * they must follow a BeginPass. Results refer to the log's own storage and do not survive the next
 * BeginFrame.
 */
#include "engine/gui/GUIRecorder.h"

namespace Engine {

const std::vector<GUIRecorder::Control>& GUIRecorder::Repainted() const {
    static const std::vector<Control> none;
    // Searches from the newest pass back, so the last repaint wins if a frame has several; without
    // one, a shared empty list keeps the returned reference valid.
    for (auto it = m_Passes.rbegin(); it != m_Passes.rend(); ++it)
        if (it->type == EventType::Repaint) return it->controls;
    return none;
}

const std::vector<GUIRecorder::TextRun>& GUIRecorder::RepaintedTexts() const {
    static const std::vector<TextRun> none;
    for (auto it = m_Passes.rbegin(); it != m_Passes.rend(); ++it)
        if (it->type == EventType::Repaint) return it->texts;
    return none;
}

const std::vector<GUIRecorder::Background>& GUIRecorder::RepaintedBackgrounds() const {
    static const std::vector<Background> none;
    for (auto it = m_Passes.rbegin(); it != m_Passes.rend(); ++it)
        if (it->type == EventType::Repaint) return it->backgrounds;
    return none;
}

// Matches the exact text and returns the earliest recorded control when several share it.
const GUIRecorder::Control* GUIRecorder::Find(const std::string& text, const std::string& kind) const {
    for (const Control& control : Repainted())
        if (control.text == text && (kind.empty() || control.kind == kind)) return &control;
    return nullptr;
}

// Clears even while recording is off, so old passes do not linger after it is disabled.
void GUIRecorder::BeginFrame() {
    m_Passes.clear();
}

void GUIRecorder::BeginPass(EventType type) {
    if (!m_Enabled) return;
    m_Passes.push_back(Pass{type, {}, {}, {}});
}

void GUIRecorder::Add(Control control) {
    // Without an open pass the control is dropped, since back() on an empty vector is undefined.
    if (!m_Enabled || m_Passes.empty()) return;
    m_Passes.back().controls.push_back(std::move(control));
}

// Text that produced no glyphs is dropped too, so each recorded run has at least one box.
void GUIRecorder::AddText(TextRun text) {
    if (!m_Enabled || m_Passes.empty() || text.glyphs.empty()) return;
    m_Passes.back().texts.push_back(std::move(text));
}

void GUIRecorder::AddBackground(Background background) {
    if (!m_Enabled || m_Passes.empty()) return;
    m_Passes.back().backgrounds.push_back(background);
}

} // namespace Engine

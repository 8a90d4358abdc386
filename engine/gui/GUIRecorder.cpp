#include "engine/gui/GUIRecorder.h"

namespace Engine {

const std::vector<GUIRecorder::Control>& GUIRecorder::Repainted() const {
    static const std::vector<Control> none;
    for (auto it = m_Passes.rbegin(); it != m_Passes.rend(); ++it)
        if (it->type == EventType::Repaint) return it->controls;
    return none;
}

const GUIRecorder::Control* GUIRecorder::Find(const std::string& text, const std::string& kind) const {
    for (const Control& control : Repainted())
        if (control.text == text && (kind.empty() || control.kind == kind)) return &control;
    return nullptr;
}

void GUIRecorder::BeginFrame() {
    m_Passes.clear();
}

void GUIRecorder::BeginPass(EventType type) {
    if (!m_Enabled) return;
    m_Passes.push_back(Pass{type, {}});
}

void GUIRecorder::Add(Control control) {
    if (!m_Enabled || m_Passes.empty()) return;
    m_Passes.back().controls.push_back(std::move(control));
}

} // namespace Engine

/*
 * Builds a named GUI client that starts switched off, and raises its change event after storing
 * the flag, only when the value differs.
 */
#include "src/debug/DebugOnGUIClient.h"

namespace PelkDebug {

DebugOnGUIClient::DebugOnGUIClient(const std::string& name, Engine::Object* contextObject, DebugOnGUI callback)
    : ToggleContent(name), OnDebugGUI(std::move(callback)), ContextObject(contextObject) {}

void DebugOnGUIClient::SetIsEnabled(bool enabled) {
    if (enabled == m_IsEnabled) return;
    m_IsEnabled = enabled;
    m_OnEnabledDidChange.Raise(*this);
}

} // namespace PelkDebug

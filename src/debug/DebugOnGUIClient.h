#pragma once

#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIContent.h"

#include <functional>
#include <string>

namespace PelkDebug {

// A free-standing GUI callback (typically a small floating window) that the developer menu runs in every GUI pass
// while it is switched on from the "External" page. It starts switched off and goes once its owner is gone.
class DebugOnGUIClient {
public:
    using DebugOnGUI = std::function<void()>;

    DebugOnGUIClient(const std::string& name, Engine::Object* contextObject, DebugOnGUI callback);

    const std::string& Name() const { return ToggleContent.text; }
    void SetName(const std::string& name) { ToggleContent.text = name; }
    bool IsEnabled() const { return m_IsEnabled; }
    // A change raises OnEnabledDidChange with the client.
    void SetIsEnabled(bool enabled);

    Engine::GUIContent ToggleContent;
    DebugOnGUI OnDebugGUI;
    Engine::Ref<Engine::Object> ContextObject;
    Engine::EventSink<DebugOnGUIClient&> OnEnabledDidChange() { return m_OnEnabledDidChange; }

private:
    Engine::Event<DebugOnGUIClient&> m_OnEnabledDidChange;

    bool m_IsEnabled = false;
};

} // namespace PelkDebug

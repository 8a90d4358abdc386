#pragma once

#include "engine/core/LogType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIContent.h"

#include <string>

namespace PelkDebug {

// One message of the developer console. The context is held weakly (it reads as null once the object is gone)
// and is read on the main thread only; the time is the menu's clock when the message was made.
class ConsoleMessage {
public:
    ConsoleMessage() = default;
    ConsoleMessage(Engine::LogType logType, std::string message, const Engine::Object* context, bool forceToast,
                   float time)
        : Content(std::move(message)), LogType(logType), ForceToast(forceToast), Time(time),
          m_ContextWeak(const_cast<Engine::Object*>(context)) {}

    const std::string& Message() const { return Content.text; }
    void SetMessage(std::string message) { Content.text = std::move(message); }
    Engine::Object* Context() const { return m_ContextWeak.Get(); }
    void SetContext(Engine::Object* context) { m_ContextWeak = context; }
    // The menu's clock now minus Time (main thread).
    float Age() const;

    Engine::GUIContent Content;
    Engine::LogType LogType = Engine::LogType::Log;
    // Shown as a toast whatever the groups say.
    bool ForceToast = false;
    float Time = 0.0f;

private:
    Engine::Ref<Engine::Object> m_ContextWeak;
};

} // namespace PelkDebug

#pragma once

#include "engine/core/Format.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

#include <exception>
#include <string>
#include <string_view>

namespace Engine {
class Object;
}

namespace PelkDebug {

// Thin wrappers over the engine's log and debug lines: logging with and without a context object, formatted
// logging (composite format, "{0}"; a format whose items exceed the arguments throws, nothing is caught),
// assertions that log an error, coloured messages, and crosses and box outlines drawn as debug lines.
class Debug {
public:
    // A plain flag: the app has no engine console of its own to show.
    static bool developerConsoleVisible() { return s_DeveloperConsoleVisible; }
    static void SetDeveloperConsoleVisible(bool visible) { s_DeveloperConsoleVisible = visible; }
    static bool isDebugBuild() { return false; }

    // When false: LogError of "Failed assertion" (": " and the message when there is one), no context.
    static void Assert(bool condition);
    static void Assert(bool condition, std::string_view message);
    template <class... A> static void AssertFormat(bool condition, std::string_view message, const A&... args) {
        if (!condition) LogError(Engine::Format(std::string("Failed assertion: ") + std::string(message), args...));
    }
    template <class... A>
    static void AssertFormat(bool condition, const Engine::Object* context, std::string_view message,
                             const A&... args) {
        if (!condition)
            LogError(Engine::Format(std::string("Failed assertion: ") + std::string(message), args...), context);
    }

    // No debugger break and no engine console here: both do nothing.
    static void Break() {}
    static void ClearDeveloperConsole() {}

    static void DrawLine(const Engine::Vector3& start, const Engine::Vector3& end, const Engine::Color& color,
                         float duration, bool depthTest);
    static void DrawRay(const Engine::Vector3& start, const Engine::Vector3& direction, const Engine::Color& color,
                        float duration, bool depthTest);
    // A vertical then a horizontal line through the centre, each arm `size` long on either side.
    static void DrawCross(const Engine::Vector3& center, const Engine::Color& color, float size, float duration,
                          bool depthTest);
    // The twelve edges: the near face (z min), the far face, then the four edges between them.
    static void DrawBounds(const Engine::Bounds& bounds, const Engine::Color& color, float duration, bool depthTest);

    static void Log(std::string_view message, const Engine::Object* context = nullptr);
    // "<color=#rrggbbaa>message</color>"
    static void Log(std::string_view message, const Engine::Color& color, const Engine::Object* context = nullptr);
    template <class... A> static void LogFormat(std::string_view message, const A&... args) {
        Log(Engine::Format(message, args...));
    }
    template <class... A>
    static void LogFormat(const Engine::Object* context, std::string_view message, const A&... args) {
        Log(Engine::Format(message, args...), context);
    }

    // Assertion messages are not logged.
    static void LogAssertion(std::string_view, const Engine::Object* = nullptr) {}
    template <class... A> static void LogAssertionFormat(std::string_view, const A&...) {}
    template <class... A> static void LogAssertionFormat(const Engine::Object*, std::string_view, const A&...) {}

    static void LogError(std::string_view message, const Engine::Object* context = nullptr);
    template <class... A> static void LogErrorFormat(std::string_view message, const A&... args) {
        LogError(Engine::Format(message, args...));
    }
    template <class... A>
    static void LogErrorFormat(const Engine::Object* context, std::string_view message, const A&... args) {
        LogError(Engine::Format(message, args...), context);
    }

    static void LogException(const std::exception& exception, const Engine::Object* context = nullptr);

    static void LogWarning(std::string_view message, const Engine::Object* context = nullptr);
    template <class... A> static void LogWarningFormat(std::string_view message, const A&... args) {
        LogWarning(Engine::Format(message, args...));
    }
    template <class... A>
    static void LogWarningFormat(const Engine::Object* context, std::string_view message, const A&... args) {
        LogWarning(Engine::Format(message, args...), context);
    }

    // Eight lower-case hexadecimal digits, floor(channel x 255) each, red first: "7f00ffff" for (0.5, 0, 1, 1).
    static std::string ColorToHex(const Engine::Color& color);

    static void ResetStatics() { s_DeveloperConsoleVisible = false; }

private:
    static inline bool s_DeveloperConsoleVisible = false;
};

} // namespace PelkDebug

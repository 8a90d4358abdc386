#pragma once

#include <exception>
#include <string_view>

namespace Engine {
class Object;
}

namespace PelkBiz {

// The business layer's diagnostic log. It discards everything: the layer's failures live on as state (an error
// text and an Error state) announced through its components' events, not as log lines.
class DebugUtil {
public:
    static constexpr const char* prefix = "[PelkBiz] ";

    static void Log(std::string_view) {}
    static void LogError(std::string_view) {}
    static void LogWarning(std::string_view) {}
    static void LogException(const std::exception&) {}
    static void Log(std::string_view, const Engine::Object*) {}
    static void LogError(std::string_view, const Engine::Object*) {}
    static void LogWarning(std::string_view, const Engine::Object*) {}
    static void LogException(const std::exception&, const Engine::Object*) {}
};

} // namespace PelkBiz

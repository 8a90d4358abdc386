#pragma once

namespace Engine {
class GameObject;
}

namespace PelkBiz {

// The business overlay's group in the developer console: its log messages pass the context object.
class DebugContext {
public:
    static constexpr const char* GroupName = "PelkBiz";

    // Made on first use through the developer menu (group order 0).
    static Engine::GameObject* PelkBiz();
    // Run at load time: makes the context and keeps it out of saving and of the release of unused assets.
    static void Init();
};

} // namespace PelkBiz

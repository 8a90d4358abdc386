#pragma once

namespace Engine {
class GameObject;
}

namespace PelkApp {

// The console group of the app shell and the content layer (project navigator, reachability, downloads): their
// log messages pass the context object.
class DebugContext {
public:
    static constexpr const char* GroupName = "PelkApp";

    // Made on first use through the developer menu (group order 0).
    static Engine::GameObject* PelkApp();
    // Run at load time: makes the context and keeps it out of saving and of the release of unused assets.
    static void Init();
};

} // namespace PelkApp

#pragma once

namespace Engine::UI {
class EventSystem;
}

namespace PelkCore::EventSystems {

// The app's one UI event system, made before the first scene loads and kept across scene loads.
class EventSystemProvider {
public:
    static constexpr const char* ResourceName = "EventSystem";

    // The stored event system; when there is none alive, an instance of the built-in template "EventSystem", or
    // else a new object "EventSystem" with an event system and a pointer input module. Marked every time to
    // survive scene loads.
    static Engine::UI::EventSystem* EventSystem();
    // Run at load time, before the first scene.
    static void InitializeOnLoad();
};

} // namespace PelkCore::EventSystems

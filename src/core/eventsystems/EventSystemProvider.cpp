/*
 * Keeps one UI event system for the app and makes it on demand. EventSystem() returns the stored
 * one, else tries FromTemplate, else builds an object by hand. The load-time routine calls it
 * before the first scene, so later callers normally find it already stored.
 */
#include "src/core/eventsystems/EventSystemProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadTimeRoutines.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"

namespace PelkCore::EventSystems {

namespace {

Engine::Ref<Engine::UI::EventSystem> s_EventSystem;

void ResetEventSystemProvider() {
    s_EventSystem = nullptr;
}

ENGINE_STATIC_RESET(ResetEventSystemProvider);

Engine::UI::EventSystem* FromTemplate() {
    Engine::GameObject* instance = nullptr;
    {
        // The template is let go of once it has been copied.
        Engine::Asset<Engine::GameObject> original =
            Engine::Resources::Load<Engine::GameObject>(EventSystemProvider::ResourceName);
        // A missing template is not logged: the caller just falls back to building the object.
        if (!original) return nullptr;
        instance = Engine::Object::Instantiate(original.get());
    }
    if (auto* eventSystem = instance->GetComponent<Engine::UI::EventSystem>()) return eventSystem;
    Engine::Log::Error("[EventSystemProvider] The \"EventSystem\" template has no event system; making a new one.");
    // The useless copy has to go before the caller builds its own object, or both would stay in
    // the scene.
    Engine::Object::DestroyImmediate(instance);
    return nullptr;
}

} // namespace

ENGINE_LOAD_TIME_ROUTINE(BeforeSceneLoad, 0, EventSystemProvider::InitializeOnLoad);

Engine::UI::EventSystem* EventSystemProvider::EventSystem() {
    if (!s_EventSystem) s_EventSystem = FromTemplate();
    if (!s_EventSystem) {
        Engine::GameObject* object = Engine::GameObject::Create(ResourceName);
        s_EventSystem = object->AddComponent<Engine::UI::EventSystem>();
        object->AddComponent<Engine::UI::PointerInputModule>();
    }
    // Both ways of making the event system end here, so neither has to mark its own object.
    Engine::Object::DontDestroyOnLoad(s_EventSystem->GetGameObject());
    return s_EventSystem.Get();
}

void EventSystemProvider::InitializeOnLoad() {
    EventSystem();
}

} // namespace PelkCore::EventSystems

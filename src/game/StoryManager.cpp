/*
 * Keeps the single trip record and reports changes to it. Instance finds or makes the record and
 * holds it in a static reference, which Awake checks to remove duplicates. The setters compare
 * first, then raise the will-change event, store the value and raise the did-change event, so a
 * listener reads the old state during the first and the new one during the second.
 */
#include "src/game/StoryManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::StoryManager::StoryManagerState, "Aerivo.StoryManager.StoryManagerState") {
    type.Value("Running", Self::Running).Value("Quit", Self::Quit);
}

ENGINE_TYPE(Aerivo::StoryManager, "Aerivo.StoryManager") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo {

ENGINE_STATIC_RESET(StoryManager::ResetStatics);

void StoryManager::ResetStatics() {
    s_Instance = nullptr;
    s_State = StoryManagerState::Running;
}

StoryManager* StoryManager::Instance() {
    if (!Engine::Application::IsPlaying()) return nullptr;
    // While quitting, nothing is searched for or created, so the result may be null.
    if (s_State == StoryManagerState::Quit || Engine::Application::IsQuitting()) return s_Instance.Get();
    if (StoryManager* held = s_Instance.Get()) return held;
    for (StoryManager* found : Engine::Object::FindObjectsOfType<StoryManager>()) {
        // An object on its way out must not become the remembered record.
        if (found->IsDestroyPending()) continue;
        s_Instance = found;
        return found;
    }
    // Made inactive so that the record is remembered before it wakes and finds itself in Instance.
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    object->SetActive(false);
    StoryManager* created = object->AddComponent<StoryManager>();
    s_Instance = created;
    Engine::Object::DontDestroyOnLoad(object);
    object->SetActive(true);
    return created;
}

void StoryManager::Destroy() {
    StoryManager* held = s_Instance.Get();
    if (!held) return;
    s_Instance = nullptr;
    Engine::Object::Destroy(held->GetGameObject());
}

void StoryManager::Awake() {
    // A further record, such as one from a newly loaded scene, finds another one remembered and
    // removes its own whole object.
    if (Instance() != this) Engine::Object::Destroy(GetGameObject());
}

void StoryManager::OnApplicationQuit() {
    s_State = StoryManagerState::Quit;
}

void StoryManager::SetPlane(PlaneType plane) {
    if (plane == m_Plane) return;
    m_OnPlaneWillChange.Raise(this);
    m_Plane = plane;
    m_OnPlaneDidChange.Raise(this);
}

void StoryManager::SetPassengers(const PassengerList& passengers) {
    // Absent and absent, or equal member by member in the same order: no change.
    if (passengers == m_Passengers) return;
    const PassengerList incoming = passengers;
    // Copied before the assignment below replaces it, since the did-change event hands it on.
    const PassengerList old = m_Passengers;
    m_OnPassengersWillChange.Raise(this, incoming);
    m_Passengers = passengers;
    m_OnPassengersDidChange.Raise(this, old);
}

void StoryManager::NewGame() {
    // Going through the setters tells listeners of the reset, plane first. Values already cleared
    // raise nothing, but an absent list differs from an empty one and does raise the passenger
    // events.
    SetPlane(PlaneType::Unknown);
    SetPassengers(std::vector<PassengerType>{});
}

} // namespace Aerivo

#include "src/biz/AnalyticsController.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/StoredSettings.h"

#include <algorithm>

ENGINE_TYPE(PelkBiz::AnalyticsController, "PelkBiz.AnalyticsController") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

namespace {

Engine::Ref<AnalyticsController> s_Instance;
std::vector<Engine::Ref<IAnalyticsObserver>> s_Registry;

void ResetAnalytics() {
    s_Instance = nullptr;
    s_Registry.clear();
}

ENGINE_STATIC_RESET(ResetAnalytics);

void AddUnique(std::vector<IAnalyticsObserver*>& observers, IAnalyticsObserver* observer) {
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

} // namespace

AnalyticsController* AnalyticsController::Instance() {
    return s_Instance.Get();
}

void AnalyticsController::Init(const PelkCore::Resources::ResourceReference& reference) {
    if (s_Instance) {
        Engine::Log::Warning("[AnalyticsController] Already initialised.", s_Instance.Get());
        return;
    }
    auto request = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(&reference);
    Engine::Asset<Engine::GameObject> original = request->AssetAs<Engine::GameObject>();
    Engine::GameObject* object = nullptr;
    if (original) {
        object = Engine::Object::Instantiate(original.get());
    } else {
        Engine::Log::Error("[AnalyticsController] Could not load the analytics object template " + reference.Guid() +
                           ": " + request->Error());
        object = Engine::GameObject::Create("AnalyticsController");
    }
    Engine::Object::DontDestroyOnLoad(object);
    AnalyticsController* controller = object->GetComponent<AnalyticsController>();
    if (!controller) controller = object->AddComponent<AnalyticsController>();
    s_Instance = controller;

    const int launches = Engine::StoredSettings::GetInt(LaunchCountKey, 0) + 1;
    Engine::StoredSettings::SetInt(LaunchCountKey, launches);
    controller->TrackEvent(AppStartedEvent, {{LaunchCountProperty, launches}});
    controller->TimeEvent(AppExitEvent);
}

void AnalyticsController::RegisterObserver(IAnalyticsObserver* observer) {
    if (!observer) return;
    std::erase_if(s_Registry, [](const Engine::Ref<IAnalyticsObserver>& ref) { return !ref; });
    for (const auto& ref : s_Registry)
        if (ref.Get() == observer) return;
    s_Registry.emplace_back(observer);
}

void AnalyticsController::UnregisterObserver(IAnalyticsObserver* observer) {
    std::erase_if(s_Registry,
                  [observer](const Engine::Ref<IAnalyticsObserver>& ref) { return !ref || ref.Get() == observer; });
}

std::vector<IAnalyticsObserver*> AnalyticsController::Observers() const {
    std::vector<IAnalyticsObserver*> observers;
    for (IAnalyticsObserver* observer : GetComponents<IAnalyticsObserver>())
        AddUnique(observers, observer);
    // After the quit began this is the live navigator, never a new one.
    PelkNavigation::SceneNavigator* navigator = PelkNavigation::SceneNavigator::Instance();
    if (PelkNavigation::SceneController* root = navigator ? navigator->CurrentSceneController() : nullptr)
        for (IAnalyticsObserver* observer : root->GetComponents<IAnalyticsObserver>())
            AddUnique(observers, observer);
    for (const auto& ref : s_Registry)
        AddUnique(observers, ref.Get());
    std::stable_sort(observers.begin(), observers.end(), [](const IAnalyticsObserver* a, const IAnalyticsObserver* b) {
        return a->Priority() < b->Priority();
    });
    return observers;
}

void AnalyticsController::TrackEvent(const std::string& eventName, AnalyticsEventInfo eventInfo) {
    for (IAnalyticsObserver* observer : Observers())
        observer->OnTrackEvent(eventName, eventInfo);
    if (auto timed = m_TimedEvents.find(eventName); timed != m_TimedEvents.end()) {
        eventInfo[DurationProperty] = Engine::Time::RealtimeSinceStartup() - timed->second;
        m_TimedEvents.erase(timed);
    }
    m_OnEventTracked.Raise(eventName, eventInfo);
}

void AnalyticsController::TimeEvent(const std::string& eventName) {
    m_TimedEvents[eventName] = Engine::Time::RealtimeSinceStartup();
}

void AnalyticsController::OnApplicationQuit() {
    if (m_ExitTracked) return;
    m_ExitTracked = true;
    TrackEvent(AppExitEvent);
}

void AnalyticsController::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

} // namespace PelkBiz

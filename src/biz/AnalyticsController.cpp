/*
 * Gathers observers, lets them fill in an event, then hands it to Facade and the log; it also
 * keeps the install time and launch count in StoredSettings. The instance, the registered
 * observers and the quit flag are file statics, so TrackEvent also works without an instance and
 * then leaves out the observers on that object. Init belongs at boot: it makes the instance,
 * counts the launch and starts timing APP_EXIT. From then on OnApplicationPause sends that event
 * on each pause and starts the timing again on each resume.
 */
#include "src/biz/AnalyticsController.h"

#include "src/biz/DebugContext.h"
#include "src/biz/Facade.h"
#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/core/WallClock.h"
#include "engine/data/Reflect.h"
#include "engine/data/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

ENGINE_TYPE(PelkBiz::AnalyticsController, "PelkBiz.AnalyticsController") {
    type.Base<Engine::Behaviour>();
}

namespace PelkBiz {

namespace {

// An observer that is an engine object is held weakly (skipped once destroyed); any other is held as given, and
// its owner removes it before it goes.
struct RegisteredObserver {
    IAnalyticsObserver* observer = nullptr;
    Engine::Ref<IAnalyticsObserver> object;

    // Asks WasSet instead of testing object for null: a destroyed engine object must give null
    // here and not fall back to the raw pointer, which is stale by then.
    IAnalyticsObserver* Get() const { return object.WasSet() ? object.Get() : observer; }
};

Engine::Ref<AnalyticsController> s_Instance;
std::vector<RegisteredObserver> s_Observers;
bool s_DidQuit = false;

// Must put back every static above; one left out would carry its value across a reset, and a
// leftover s_DidQuit would keep Init from making an instance.
void ResetAnalyticsController() {
    s_Instance = nullptr;
    s_Observers.clear();
    s_DidQuit = false;
}

ENGINE_STATIC_RESET(ResetAnalyticsController);

void AddObserversBelow(const Engine::Component& root, std::vector<IAnalyticsObserver*>& observers) {
    for (IAnalyticsObserver* observer : root.GetComponentsInChildren<IAnalyticsObserver>())
        observers.push_back(observer);
}

// Texts are printed without JSON quotes, other values as compact JSON, so "a" prints as a and 3 as
// 3. The replace handler substitutes invalid UTF-8 where the default one would throw.
std::string PrintedValue(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

AnalyticsController* AnalyticsController::Instance() {
    return s_Instance.Get();
}

void AnalyticsController::Init(const PelkCore::Resources::ResourceReference& reference) {
    if (!s_DidQuit && !Engine::Application::IsQuitting() && !s_Instance) {
        auto request = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(&reference);
        if (!request->Error().empty()) {
            Engine::Log::Error(request->Error(), DebugContext::PelkBiz());
        } else if (Engine::Asset<Engine::GameObject> original = request->AssetAs<Engine::GameObject>()) {
            Engine::GameObject* object = Engine::Object::Instantiate(original.get());
            object->SetName(original->Name());
            Engine::Object::DontDestroyOnLoad(object);
            s_Instance = object->GetComponent<AnalyticsController>();
        }
    }

    // Called for its side effect: the first launch stores the install time here. From this line on
    // everything runs even if no instance was made, so each call of Init counts one launch.
    AppInstallTime();
    // A missing counter reads as 0, so the first launch is stored and sent as 1.
    const int launches = AppLaunchCounter() + 1;
    SetAppLaunchCounter(launches);
    Engine::StoredSettings::Save();
    // Goes straight to the facade, so observers neither see nor extend this event and it is not
    // printed here.
    Facade::TrackEvent(APP_STARTED, {{LaunchCountProperty, launches}});
    Facade::TimeEvent(APP_EXIT);
}

void AnalyticsController::AddObserver(IAnalyticsObserver* observer) {
    // Both members get the same pointer; Get later decides by the Ref whether the raw one may be
    // used.
    if (observer) s_Observers.push_back({observer, observer});
}

void AnalyticsController::RemoveObserver(IAnalyticsObserver* observer) {
    const auto found =
        std::find_if(s_Observers.begin(), s_Observers.end(),
                     [observer](const RegisteredObserver& registered) { return registered.Get() == observer; });
    if (found != s_Observers.end()) s_Observers.erase(found);
}

void AnalyticsController::TrackEvent(const std::string& eventName, AnalyticsEventInfo eventInfo) {
    // The list is complete before the first callback, so an observer that adds or removes
    // registrations in OnTrackEvent does not disturb the loop; the change counts from the next
    // event.
    std::vector<IAnalyticsObserver*> observers;
    if (AnalyticsController* instance = Instance()) AddObserversBelow(*instance, observers);
    PelkNavigation::SceneNavigator* navigator = PelkNavigation::SceneNavigator::Instance();
    if (PelkNavigation::SceneController* scene = navigator ? navigator->CurrentSceneController() : nullptr)
        AddObserversBelow(*scene, observers);
    for (const RegisteredObserver& registered : s_Observers)
        if (IAnalyticsObserver* observer = registered.Get()) observers.push_back(observer);
    // Stable, so equal priorities keep the gathering order: A(5), B(0), C(5) are asked as B, A, C.
    std::stable_sort(observers.begin(), observers.end(), [](const IAnalyticsObserver* a, const IAnalyticsObserver* b) {
        return a->Priority() < b->Priority();
    });
    // Each observer sees what the earlier ones added. eventInfo is this call's own copy, so the
    // caller's properties stay as they were.
    for (IAnalyticsObserver* observer : observers)
        observer->OnTrackEvent(eventName, eventInfo);

    Facade::TrackEvent(eventName, eventInfo);

    Engine::GameObject* context = DebugContext::PelkBiz();
    Engine::Log::InfoFormat(context, "Analytics - eventName: {0}", eventName);
    for (const auto& [key, value] : eventInfo)
        Engine::Log::InfoFormat(context, "{0} : {1}", key, PrintedValue(value));
}

int AnalyticsController::AppInstallTime() {
    // 0 stands for "not stored yet", so a stored 0 would be replaced at the next read.
    const int stored = Engine::StoredSettings::GetInt(InstallTimeKey, 0);
    if (stored != 0) return stored;
    // In 64 bits and clamped: a clock beyond 2038 (or before 1970) must not wrap into a wrong install time.
    const int64_t seconds =
        std::chrono::duration_cast<std::chrono::seconds>(Engine::WallClock::Now().time_since_epoch()).count();
    // For example, 2,200,000,000 seconds are stored as 2,147,483,647 with a 32-bit int.
    const int now = static_cast<int>(
        std::clamp<int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    Engine::StoredSettings::SetInt(InstallTimeKey, now);
    return now;
}

int AnalyticsController::AppLaunchCounter() {
    return Engine::StoredSettings::GetInt(LaunchCountKey, 0);
}

void AnalyticsController::SetAppLaunchCounter(int count) {
    Engine::StoredSettings::SetInt(LaunchCountKey, count);
}

void AnalyticsController::ClearAppLaunchCounter() {
    Engine::StoredSettings::DeleteKey(LaunchCountKey);
}

bool AnalyticsController::DidQuit() {
    return s_DidQuit;
}

void AnalyticsController::OnApplicationPause(bool paused) {
    if (paused)
        TrackEvent(APP_EXIT, {});
    else
        Facade::TimeEvent(APP_EXIT);
}

void AnalyticsController::OnApplicationQuit() {
    // Stays set until the static reset; Init makes no new instance meanwhile.
    s_DidQuit = true;
}

void AnalyticsController::OnDestroy() {
    // Another controller being destroyed must not clear the reference to the registered one.
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

} // namespace PelkBiz

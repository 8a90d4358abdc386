/*
 * Runs conversion-data requests against the attribution platform, one at a time.
 * LoadConversionData needs the keys set first; it creates the listener and the platform once, then
 * starts the timeout routine on the listener. An answer, an error and the timeout each take the
 * handlers off, ask the platform for COPPA compliance and clear the in-progress flag before
 * raising their event, so a subscriber may call LoadConversionData from its handler. The state is
 * file-wide and goes back to its defaults in ResetWrapper.
 */
#include "src/biz/AppsFlyerWrapper.h"

#include "src/biz/AnalyticsController.h"
#include "src/biz/AppsFlyerAndroidPlatform.h"
#include "src/biz/AppsFlyerListener.h"
#include "src/biz/ConversionData.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"
#include "engine/data/StoredSettings.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Seconds.h"

namespace PelkBiz {

namespace {

// Tags the wrapper's handlers on the listener's callbacks.
const char s_HandlerTag = 0;

std::optional<AppsFlyerData> s_Keys;
bool s_RequestInProgress = false;
bool s_IsSDKInitialized = false;
std::unique_ptr<IAppsFlyerPlatform> s_Platform;
Engine::Ref<AppsFlyerListener> s_Listener;
Engine::RoutineHandle s_CoppaComplianceDelayRoutine;

// A function-local static is built on first use, so code that subscribes during static
// initialization finds the event ready.
AppsFlyerWrapper::OnAppsFlyerDataReceivedSuccess& ReceivedEvent() {
    static AppsFlyerWrapper::OnAppsFlyerDataReceivedSuccess event;
    return event;
}

AppsFlyerWrapper::OnAppsFlyerDataReceivedFailed& ErrorEvent() {
    static AppsFlyerWrapper::OnAppsFlyerDataReceivedFailed event;
    return event;
}

// Drops the set-up flag, the platform and the listener together, so that the next request sets
// them all up anew. The stored settings stay, so data received earlier still counts.
void ResetWrapper() {
    s_Keys.reset();
    s_RequestInProgress = false;
    s_IsSDKInitialized = false;
    s_Platform.reset();
    s_Listener = nullptr;
    s_CoppaComplianceDelayRoutine = {};
    ReceivedEvent().Clear();
    ErrorEvent().Clear();
}

ENGINE_STATIC_RESET(ResetWrapper);

// The object bears the name the SDK addresses its messages to, and survives scene changes so that
// an answer arriving after one still finds it.
AppsFlyerListener* CreateListener() {
    Engine::GameObject* object = Engine::GameObject::Create(AppsFlyerWrapper::AppsFlyerTrackerCallbacksObjectName);
    Engine::Object::DontDestroyOnLoad(object);
    s_Listener = object->AddComponent<AppsFlyerListener>();
    return s_Listener.Get();
}

// The key's existence is what counts, not its value: HasReceivedDataPreviously asks just whether
// it is there.
void StoreReceivedFlag() {
    Engine::StoredSettings::SetInt(AppsFlyerWrapper::HasReceivedConversionDataKey, 1);
    Engine::StoredSettings::Save();
}

} // namespace

AppsFlyerWrapper::OnAppsFlyerDataReceivedSuccess::Sink AppsFlyerWrapper::OnConversionDataReceived() {
    return ReceivedEvent();
}

AppsFlyerWrapper::OnAppsFlyerDataReceivedFailed::Sink AppsFlyerWrapper::OnConversionDataError() {
    return ErrorEvent();
}

void AppsFlyerWrapper::SetAPIKeys(const AppsFlyerData& keys) {
    s_Keys = keys;
}

const std::optional<AppsFlyerData>& AppsFlyerWrapper::Keys() {
    return s_Keys;
}

bool AppsFlyerWrapper::RequestInProgress() {
    return s_RequestInProgress;
}

bool AppsFlyerWrapper::IsSDKInitialized() {
    return s_IsSDKInitialized;
}

AppsFlyerListener* AppsFlyerWrapper::SDKListener() {
    return s_Listener.Get();
}

IAppsFlyerPlatform* AppsFlyerWrapper::Platform() {
    return s_Platform.get();
}

void AppsFlyerWrapper::LoadConversionData() {
    if (s_RequestInProgress || !s_Keys) return;
    s_RequestInProgress = true;
    if (!s_IsSDKInitialized) {
        s_IsSDKInitialized = true;
        AppsFlyerListener* listener = CreateListener();
        // The handlers go on before Initialize, so an answer raised during the set-up is not lost.
        listener->OnConversionDataReceivedSuccess().Add(&s_HandlerTag, &HandleConversionDataSuccess);
        listener->OnConversionDataReceivedFailed().Add(&s_HandlerTag, &HandleConversionDataFailed);
        s_Platform = std::make_unique<AppsFlyerAndroidPlatform>();
        s_Platform->Initialize(s_Keys->AndroidApiKey(), s_Keys->AndroidAppId(), listener);
    }
    // A listener destroyed since the set-up is replaced, so that the timeout still ends the request.
    AppsFlyerListener* listener = s_Listener.Get();
    if (!listener) listener = CreateListener();
    // A timeout left from an earlier request would end this one early: started at 0 s, it would
    // cut a request made at 20 s down to 40 s.
    listener->StopRoutine(s_CoppaComplianceDelayRoutine);
    s_CoppaComplianceDelayRoutine = listener->StartRoutine(CoppaComplianceDelay());
}

Engine::Routine AppsFlyerWrapper::CoppaComplianceDelay() {
    co_await Engine::Seconds(CoppaDelayDurationSeconds);
    // Read before StoreReceivedFlag writes the key; read after it, the first-response argument
    // would be false even on a new install.
    const bool hadData = HasReceivedDataPreviously();
    RemoveHandlers();
    EnableCoppaCompliance();
    // The timeout counts as a response: from here on LoadCachedConversionData gives empty data
    // instead of none if no JSON is stored.
    StoreReceivedFlag();
    s_RequestInProgress = false;
    ReceivedEvent().Raise(!hadData, ConversionData(EmptyJson));
}

void AppsFlyerWrapper::HandleConversionDataSuccess(const std::string& conversionJson) {
    AnalyticsController::TrackEvent(RawDataEventName, {{RawDataJsonProperty, conversionJson}});
    const bool hadData = HasReceivedDataPreviously();
    RemoveHandlers();
    // Stopped here, or the timeout would raise a second, empty result for a request already
    // answered.
    if (AppsFlyerListener* listener = s_Listener.Get()) listener->StopRoutine(s_CoppaComplianceDelayRoutine);
    s_CoppaComplianceDelayRoutine = {};
    StoreReceivedFlag();
    Engine::StoredSettings::SetString(ConversionJsonPrefKey, conversionJson);
    Engine::StoredSettings::Save();
    EnableCoppaCompliance();
    s_RequestInProgress = false;
    if (!ReceivedEvent().Empty()) ReceivedEvent().Raise(!hadData, ConversionData(conversionJson));
}

// An error stores neither the flag nor any JSON, so an answer cached by an earlier run stays
// readable.
void AppsFlyerWrapper::HandleConversionDataFailed(const std::string& errorMessage) {
    RemoveHandlers();
    EnableCoppaCompliance();
    s_RequestInProgress = false;
    ErrorEvent().Raise(errorMessage);
}

// Removal goes by tag, so other subscribers to the same listener keep their handlers.
void AppsFlyerWrapper::RemoveHandlers() {
    if (AppsFlyerListener* listener = s_Listener.Get()) {
        listener->OnConversionDataReceivedSuccess().RemoveAll(&s_HandlerTag);
        listener->OnConversionDataReceivedFailed().RemoveAll(&s_HandlerTag);
    }
}

void AppsFlyerWrapper::EnableCoppaCompliance() {
    if (s_Platform) s_Platform->EnableCoppaCompliance();
}

bool AppsFlyerWrapper::HasReceivedDataPreviously() {
    return Engine::StoredSettings::HasKey(HasReceivedConversionDataKey);
}

std::optional<ConversionData> AppsFlyerWrapper::LoadCachedConversionData() {
    if (!HasReceivedDataPreviously()) return std::nullopt;
    return ConversionData(LoadPreviousConversionData());
}

std::string AppsFlyerWrapper::LoadPreviousConversionData() {
    return Engine::StoredSettings::GetString(ConversionJsonPrefKey, EmptyJson);
}

} // namespace PelkBiz

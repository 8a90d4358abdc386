/*
 * Exercises AppsFlyerWrapper from request to answer. After Initialize and LoadConversionData, a
 * test either delivers an SDK callback or steps the clock past the sixty-second timeout. The
 * outcome is read from the wrapper's events (gathered in m_Received), the analytics calls, the
 * recorded SDK calls and the stored settings; settings written before Initialize play the part of
 * an earlier run. The last tests turn to the listener's callbacks, the mock platform and the
 * analytics bridge.
 */
#include "AttributionTest.h"

#include "src/biz/AppsFlyerAnalyticsBridge.h"
#include "src/biz/AppsFlyerListener.h"
#include "src/biz/AppsFlyerMockPlatform.h"
#include "src/biz/ConversionData.h"
#include "src/biz/CoroutineRunner.h"

#include "engine/core/GameObject.h"
#include "engine/data/StoredSettings.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace BizTest {
namespace {

using PelkBiz::AppsFlyerWrapper;

// Holds one field of each awkward kind: an empty click id, a cost given as a number, and no
// original cost at all. The two literals join into one JSON text, which is also compared whole as
// the raw data.
constexpr const char* CampaignJson =
    R"({"af_status":"Non-organic","click_time":"2026-01-02 10:00:00","clickid":"","cost_cents_usd":125,)"
    R"("install_time":"2026-01-02 10:05:00","campaign":"spring","media_source":"ads","af_r":"https://r.example/x"})";

// What a subscriber of the wrapper received.
struct Received {
    // The count and the errors add up over a test, while the other fields keep only the values of
    // the latest delivery.
    int count = 0;
    bool isFirst = false;
    bool organic = false;
    std::string campaign;
    std::vector<std::string> errors;
};

class AppsFlyerWrapperTest : public Support::AttributionTest {
public:
    Received m_Received;

    void Subscribe() {
        AppsFlyerWrapper::OnConversionDataReceived().Add([this](bool isFirst, const PelkBiz::ConversionData& data) {
            ++m_Received.count;
            m_Received.isFirst = isFirst;
            m_Received.organic = data.IsOrganicInstall();
            m_Received.campaign = data.CampaignName();
        });
        AppsFlyerWrapper::OnConversionDataError().Add(
            [this](const std::string& error) { m_Received.errors.push_back(error); });
    }

    // Steps the game clock on by the seconds.
    void Wait(double seconds) {
        // Goes in frames of at most a quarter second, with the last one cut to fit: Wait(0.9)
        // makes three steps of 0.25 and one of 0.15. The clock therefore does not overshoot, which
        // the checks just before a timeout rely on.
        for (double left = seconds; left > 0; left -= 0.25)
            StepWithDelta(std::min(0.25, left));
    }

    // Reads the file itself, which shows that the settings were written out; a getter alone would
    // not prove that.
    static std::string StoredFile() {
        std::ifstream file(Engine::StoredSettings::FilePath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(AppsFlyerWrapperTest, TheFirstCampaignAnswerReportsStoresAndAnonymizes) {
    Initialize();
    Subscribe();
    AppsFlyerWrapper::LoadConversionData();
    EXPECT_TRUE(AppsFlyerWrapper::RequestInProgress());
    ASSERT_NE(AppsFlyerWrapper::SDKListener(), nullptr);
    EXPECT_EQ(AppsFlyerWrapper::SDKListener()->GetGameObject()->Name(), "AppsFlyerTrackerCallbacks");
    // The object has to outlive scene loads, because the SDK addresses its callbacks to it by
    // name.
    EXPECT_EQ(AppsFlyerWrapper::SDKListener()->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "[AppsFlyerAndroidPlatform] Init AppsFlyer desktop"), 1u);
    // Initialize receives an iOS pair and an Android pair of key and app id; the Android pair is
    // the one that reaches the SDK here.
    EXPECT_EQ(SdkCalls("initSDK"),
              (std::vector<std::string>{R"(initSDK("dev-key", "com.example.app", "AppsFlyerTrackerCallbacks"))"}));
    EXPECT_EQ(SdkCalls("startSDK").size(), 1u);
    // Not anonymized while the answer is awaited.
    EXPECT_TRUE(SdkCalls("anonymizeUser").empty());

    Callback("onConversionDataSuccess", CampaignJson);

    EXPECT_EQ(TrackedEvents(), (std::vector<std::string>{"AppsFlyer Raw Data", "AppsFlyer Attribution"}));
    // The raw event carries the answer as one unparsed string, so even fields left out of the
    // attribution event stay in it.
    EXPECT_EQ(LastEvent("AppsFlyer Raw Data"), (nlohmann::json{{"AppsFlyer-Json", CampaignJson}}));
    // The empty click id and the missing original cost add nothing; the number reads as a text.
    const nlohmann::ordered_json expected = {{"AppsFlyer-ClickTime", "2026-01-02 10:00:00"},
                                             {"AppsFlyer-Status", "Non-organic"},
                                             {"AppsFlyer-CostCents", "125"},
                                             {"AppsFlyer-InstallTime", "2026-01-02 10:05:00"},
                                             {"AppsFlyer-Campaign", "spring"},
                                             {"AppsFlyer-MediaSource", "ads"},
                                             {"AppsFlyer-RedirectUrl", "https://r.example/x"}};
    // Plain json sorts its keys, so this check concerns the values alone. The order is checked on
    // the super properties, which are parsed as ordered json.
    EXPECT_EQ(LastEvent("AppsFlyer Attribution"), nlohmann::json(expected));
    EXPECT_EQ(AttributionSuperProperties(), expected);
    EXPECT_EQ(AttributionSuperProperties().dump(), expected.dump()); // in table order

    EXPECT_EQ(Engine::StoredSettings::GetInt(AppsFlyerWrapper::HasReceivedConversionDataKey), 1);
    EXPECT_EQ(Engine::StoredSettings::GetString(AppsFlyerWrapper::ConversionJsonPrefKey), CampaignJson);
    EXPECT_NE(StoredFile().find(AppsFlyerWrapper::ConversionJsonPrefKey), std::string::npos);
    // Anonymizing follows the answer: the same list was empty before the callback.
    EXPECT_EQ(SdkCalls("anonymizeUser"), (std::vector<std::string>{"anonymizeUser(true)"}));
    EXPECT_EQ(SdkCalls("AFLog").size(), 1u);
    EXPECT_FALSE(AppsFlyerWrapper::RequestInProgress());
    EXPECT_EQ(m_Received.count, 1);
    EXPECT_TRUE(m_Received.isFirst);
    EXPECT_EQ(m_Received.campaign, "spring");

    // The timeout was stopped: a minute later nothing more arrives.
    Wait(61);
    EXPECT_EQ(m_Received.count, 1);
    EXPECT_EQ(SdkCalls("anonymizeUser").size(), 1u);
}

TEST_F(AppsFlyerWrapperTest, ALaterRunWithTheFlagSendsRawDataOnly) {
    // Both keys must be stored before Initialize, which is when the cached values become super
    // properties.
    Engine::StoredSettings::SetInt(AppsFlyerWrapper::HasReceivedConversionDataKey, 1);
    Engine::StoredSettings::SetString(AppsFlyerWrapper::ConversionJsonPrefKey, CampaignJson);
    Initialize();
    // The cached answer's values are super properties from the start.
    EXPECT_EQ(AttributionSuperProperties()["AppsFlyer-Campaign"], "spring");
    Subscribe();
    AppsFlyerWrapper::LoadConversionData();
    Callback("onConversionDataSuccess", CampaignJson);
    // The data is non-organic, yet the attribution event is left out because the stored flag makes
    // this answer a repeated one.
    EXPECT_EQ(TrackedEvents(), (std::vector<std::string>{"AppsFlyer Raw Data"}));
    EXPECT_FALSE(m_Received.isFirst);
}

TEST_F(AppsFlyerWrapperTest, AnOrganicAnswerSendsRawDataAndSetsNothing) {
    Initialize();
    AppsFlyerWrapper::LoadConversionData();
    // A campaign is included on purpose: the super properties stay empty because of the organic
    // status, not for want of values.
    Callback("onConversionDataSuccess", R"({"af_status":"Organic","campaign":"none"})");
    EXPECT_EQ(TrackedEvents(), (std::vector<std::string>{"AppsFlyer Raw Data"}));
    EXPECT_TRUE(AttributionSuperProperties().empty());
    // An organic answer counts as received too, so the next one is no longer the first.
    EXPECT_EQ(Engine::StoredSettings::GetInt(AppsFlyerWrapper::HasReceivedConversionDataKey), 1);
}

TEST_F(AppsFlyerWrapperTest, SilenceForSixtySecondsGivesOrganicData) {
    Initialize();
    Subscribe();
    AppsFlyerWrapper::LoadConversionData();
    // Stops half a second short of the timeout; the next wait brings the total to 60.5 seconds and
    // crosses it.
    Wait(59.5);
    EXPECT_EQ(m_Received.count, 0);
    EXPECT_TRUE(AppsFlyerWrapper::RequestInProgress());
    Wait(1);
    EXPECT_EQ(m_Received.count, 1);
    EXPECT_TRUE(m_Received.isFirst);
    EXPECT_TRUE(m_Received.organic);
    EXPECT_EQ(Engine::StoredSettings::GetInt(AppsFlyerWrapper::HasReceivedConversionDataKey), 1);
    EXPECT_NE(StoredFile().find(AppsFlyerWrapper::HasReceivedConversionDataKey), std::string::npos);
    // The timeout stores the flag but no JSON, since the SDK sent none. A later cached load reads
    // that pair as organic data.
    EXPECT_FALSE(Engine::StoredSettings::HasKey(AppsFlyerWrapper::ConversionJsonPrefKey));
    EXPECT_EQ(SdkCalls("anonymizeUser"), (std::vector<std::string>{"anonymizeUser(true)"}));
    EXPECT_FALSE(AppsFlyerWrapper::RequestInProgress());
    EXPECT_TRUE(TrackedEvents().empty());

    // A late answer reaches nobody: the handlers were removed.
    Callback("onConversionDataSuccess", CampaignJson);
    EXPECT_EQ(m_Received.count, 1);
    EXPECT_TRUE(TrackedEvents().empty());

    // A second request in the process gets no answer from the SDK and ends by its timeout, no longer first.
    AppsFlyerWrapper::LoadConversionData();
    // Still one initSDK call after two requests: the SDK is started once in the process, so the
    // second request only has its timeout to end it.
    EXPECT_EQ(SdkCalls("initSDK").size(), 1u);
    Callback("onConversionDataSuccess", CampaignJson);
    Wait(60.5);
    // The callback and the timeout together add one delivery, from 1 to 2. It is no longer first
    // because the earlier timeout stored the flag.
    EXPECT_EQ(m_Received.count, 2);
    EXPECT_FALSE(m_Received.isFirst);
}

TEST_F(AppsFlyerWrapperTest, AFailureIsRaisedAndTheTimeoutStillDeliversOrganicData) {
    Initialize();
    Subscribe();
    AppsFlyerWrapper::LoadConversionData();
    Wait(10);
    Callback("onConversionDataFail", "network down");
    EXPECT_EQ(m_Received.errors, (std::vector<std::string>{"network down"}));
    EXPECT_EQ(SdkCalls("anonymizeUser"), (std::vector<std::string>{"anonymizeUser(true)"}));
    // The failure ends the request and anonymizes the user, but it stores nothing as received and
    // leaves the timeout running.
    EXPECT_FALSE(AppsFlyerWrapper::RequestInProgress());
    EXPECT_FALSE(AppsFlyerWrapper::HasCachedConversionData());

    // Ten seconds passed before the failure, so this brings the time since the request to 60.5
    // seconds.
    Wait(50.5);
    EXPECT_EQ(m_Received.count, 1);
    EXPECT_TRUE(m_Received.organic);
    EXPECT_TRUE(AppsFlyerWrapper::HasCachedConversionData());
}

TEST_F(AppsFlyerWrapperTest, ACallDuringARequestChangesNothingAndNoKeysStartNothing) {
    // Called before Initialize, so there are no keys: no listener is created and the SDK is not
    // started.
    AppsFlyerWrapper::LoadConversionData();
    EXPECT_FALSE(AppsFlyerWrapper::RequestInProgress());
    EXPECT_EQ(AppsFlyerWrapper::SDKListener(), nullptr);
    EXPECT_TRUE(SdkCalls("initSDK").empty());

    Initialize();
    Subscribe();
    AppsFlyerWrapper::LoadConversionData();
    Wait(30);
    AppsFlyerWrapper::LoadConversionData();
    EXPECT_EQ(SdkCalls("initSDK").size(), 1u);
    // The timeout still counts from the first call.
    Wait(30.5);
    // 30 and 30.5 seconds make 60.5 since the first call. Had the second call restarted the
    // timeout, it would be due at 90 and the count would still be 0.
    EXPECT_EQ(m_Received.count, 1);
}

TEST_F(AppsFlyerWrapperTest, CachedDataIsNoneUntilReceivedThenTheStoredJsonOrEmpty) {
    EXPECT_FALSE(AppsFlyerWrapper::LoadCachedConversionData().has_value());
    EXPECT_EQ(AppsFlyerWrapper::LoadPreviousConversionData(), "{}");
    // The flag alone, without JSON, is the state a timeout leaves behind. It must give organic
    // data, not an absent value.
    Engine::StoredSettings::SetInt(AppsFlyerWrapper::HasReceivedConversionDataKey, 1);
    std::optional<PelkBiz::ConversionData> cached = AppsFlyerWrapper::LoadCachedConversionData();
    ASSERT_TRUE(cached.has_value());
    EXPECT_TRUE(cached->IsOrganicInstall());
    Engine::StoredSettings::SetString(AppsFlyerWrapper::ConversionJsonPrefKey, CampaignJson);
    // Loads again instead of using the earlier value, which was built before the JSON was stored.
    EXPECT_EQ(AppsFlyerWrapper::LoadCachedConversionData()->CampaignName(), "spring");
}

TEST_F(AppsFlyerWrapperTest, TheListenerPassesEachCallbackOnAsTheSdkNamesIt) {
    Initialize();
    AppsFlyerWrapper::LoadConversionData();
    PelkBiz::AppsFlyerListener* listener = AppsFlyerWrapper::SDKListener();
    std::vector<std::string> seen;
    // The handlers refer to the local vector, so callbacks may be delivered only while this test
    // runs.
    listener->OnConversionDataReceivedSuccess().Add(
        [&](const std::string& text) { seen.push_back("success " + text); });
    listener->OnConversionDataReceivedFailed().Add([&](const std::string& text) { seen.push_back("failed " + text); });
    listener->OnInviteLinkGenerated().Add(
        [&](bool ok, const std::string& link) { seen.push_back(std::string(ok ? "link " : "no link ") + link); });

    struct Case {
        const char* method;
        const char* seen; // "" when nothing is passed on
        bool logged;      // to the SDK's own log
    };
    // A failed invite link arrives as false with an empty link: the text "x" is dropped and "no
    // link " keeps its trailing space. The attribution callbacks reach none of these subscribers
    // but are still logged.
    const Case cases[] = {
        {"onAppOpenAttribution", "", true},
        {"onAppOpenAttributionFailure", "", true},
        {"onInviteLinkGenerated", "link x", false},
        {"onInviteLinkGeneratedFailure", "no link ", false},
        {"onOpenStoreLinkGenerated", "", false},
        {"onConversionDataFail", "failed x", true},
        {"onConversionDataSuccess", "success x", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        seen.clear();
        // Without this the AFLog calls of earlier cases would be counted in the current one.
        Engine::NativePlugins::Get().ClearCalls();
        Callback(c.method, "x");
        // An empty seen text means that no subscriber may have been called, so it becomes an empty
        // list, not a list with one empty string.
        EXPECT_EQ(seen, *c.seen ? std::vector<std::string>{c.seen} : std::vector<std::string>{});
        EXPECT_EQ(SdkCalls("AFLog"), c.logged
                                         ? std::vector<std::string>{"AFLog(\"" + std::string(c.method) + "\", \"x\")"}
                                         : std::vector<std::string>{});
    }
}

TEST_F(AppsFlyerWrapperTest, TheMockPlatformAnswersEmptyDataAfterOneSecond) {
    PelkBiz::CoroutineRunner::Instance();
    auto* listener = Engine::GameObject::Create("Listener")->AddComponent<PelkBiz::AppsFlyerListener>();
    std::vector<std::string> answers;
    listener->OnConversionDataReceivedSuccess().Add([&](const std::string& text) { answers.push_back(text); });
    PelkBiz::AppsFlyerMockPlatform mock;
    // The listener is not handed to the mock, yet it gets the answer, because the mock looks for
    // one in the scenes.
    mock.Initialize("key", "app", nullptr);
    Wait(0.9);
    EXPECT_TRUE(answers.empty());
    // 0.9 and 0.2 seconds bracket the one-second delay from both sides.
    Wait(0.2);
    EXPECT_EQ(answers, (std::vector<std::string>{"{}"}));
    // Without a listener in the scenes nothing is answered, and nothing fails.
    Engine::Object::Destroy(listener->GetGameObject());
    mock.Initialize("key", "app", nullptr);
    // Waits past the delay, since a failure would show only when the answer falls due.
    Wait(1.1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(AppsFlyerWrapperTest, TrackCustomEventSendsTextsToTheSdkAndTheValuesToAnalytics) {
    PelkBiz::AppsFlyerAnalyticsBridge::TrackCustomEvent("Level Done", {{"level", 3}, {"name", "moon"}}, true);
    // The level 3 goes to the SDK as the text "3", while analytics keeps it as a number.
    EXPECT_EQ(SdkCalls("sendEvent"),
              (std::vector<std::string>{R"(sendEvent("Level Done", "{"level":"3","name":"moon"}"))"}));
    EXPECT_EQ(LastEvent("Level Done"), (nlohmann::json{{"level", 3}, {"name", "moon"}}));
    PelkBiz::AppsFlyerAnalyticsBridge::TrackCustomEvent("Quiet", {{"a", "b"}}, false);
    // The last argument governs analytics only: the SDK has both events, and LastEvent gives null
    // json for the one not tracked.
    EXPECT_EQ(SdkCalls("sendEvent").size(), 2u);
    EXPECT_TRUE(LastEvent("Quiet").is_null());
}

} // namespace
} // namespace BizTest

/*
 * Drives the desktop answers for phone services: attribution, notifications, the icon badge, the
 * review prompt and the share sheet. Some calls keep state that a later call reads back, and
 * others report to a callback. Reports never arrive inside the call that causes them but in the
 * next frame, so the tests check for silence, call Step() and then look again. A callback reaches
 * either a scene object found by name or a native listener object passed as an argument.
 */
#include "EngineTest.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/native/DesktopPlugins.h"
#include "engine/native/NativeObject.h"
#include "engine/native/NativePlugins.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace PhoneStandInsTestTypes {

// The callback object the attribution SDK reports to.
class AttributionListener : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(AttributionListener);

public:
    std::vector<std::string> calls;
    // The prefix tells which callback ran, so one vector shows the kind, the content and the order
    // of the reports.
    void onConversionDataSuccess(const std::string& data) { calls.push_back("conversion " + data); }
    void onInviteLinkGenerated(const std::string& link) { calls.push_back("invite " + link); }
};

} // namespace PhoneStandInsTestTypes

// Reports find these methods by the registered strings, which therefore have to match the callback
// names the plug-in uses.
ENGINE_TYPE(PhoneStandInsTestTypes::AttributionListener, "PhoneStandInsTestTypes.AttributionListener") {
    type.Base<Engine::Behaviour>()
        .Method("onConversionDataSuccess", &Self::onConversionDataSuccess)
        .Method("onInviteLinkGenerated", &Self::onInviteLinkGenerated);
}

namespace {

using Engine::DesktopPlugins;
using Engine::NativeClass;
using Engine::NativeObject;
using Engine::NativePlugins;
using Engine::NativeValue;
using PhoneStandInsTestTypes::AttributionListener;

class PhoneStandInsTest : public Support::EngineTest {};

TEST_F(PhoneStandInsTest, AttributionAnswersRecordsAndReportsToItsCallbackObject) {
    NativePlugins& plugins = NativePlugins::Get();
    // The object name is the link to the plug-in: the same text is passed to initSDK and to
    // generateUserInviteLink below.
    auto* listener = Engine::GameObject::Create("AppsFlyerTrackerCallbacks")->AddComponent<AttributionListener>();
    const char* sdk = DesktopPlugins::Attribution;

    EXPECT_EQ(plugins.CallStatic(sdk, "getSdkVersion").value.AsString(), DesktopPlugins::AttributionVersion);
    plugins.CallStatic(sdk, "startSDK"); // not initialised: reports nothing
    plugins.CallStatic(sdk, "initSDK", {"dev-key", "com.tovrel.aerivo", "AppsFlyerTrackerCallbacks"});
    // The only start after initSDK. Two starts are recorded in all, but just one conversion report
    // is expected, because the earlier start came too soon.
    plugins.CallStatic(sdk, "startSDK");
    EXPECT_FALSE(plugins.CallStatic(sdk, "isUserAnonymized").value.AsBool());
    plugins.CallStatic(sdk, "anonymizeUser", {true});
    EXPECT_TRUE(plugins.CallStatic(sdk, "isUserAnonymized").value.AsBool());
    plugins.CallStatic(sdk, "sendEvent", {"Install", R"({"campaign":"spring"})"});
    plugins.CallStatic(sdk, "setAppInviteOneLinkID", {"abcd"});
    plugins.CallStatic(sdk, "generateUserInviteLink",
                       {R"({"channel":"mail","campaign":"friends"})", "AppsFlyerTrackerCallbacks"});
    // All the calls are made, yet nothing may have arrived before a frame has run.
    EXPECT_TRUE(listener->calls.empty());
    Step();
    // The conversion report comes before the invite link, in the order in which the calls were
    // made.
    EXPECT_EQ(listener->calls,
              (std::vector<std::string>{std::string("conversion ") + DesktopPlugins::OrganicConversionData,
                                        std::string("invite ") + DesktopPlugins::InviteLink}));
    for (const char* method : {"initSDK", "anonymizeUser", "sendEvent", "setAppInviteOneLinkID"})
        EXPECT_EQ(plugins.CountCalls(sdk, method), 1u) << method;
    EXPECT_EQ(plugins.CountCalls(sdk, "startSDK"), 2u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(PhoneStandInsTest, NotificationsBadgeReviewAndShareSheet) {
    NativePlugins& plugins = NativePlugins::Get();
    const char* notes = DesktopPlugins::Notifications;
    EXPECT_TRUE(plugins.CallStatic(notes, "requestAuthorization").value.AsBool());
    plugins.CallStatic(notes, "scheduleNotification", {7, "Come back", "2026-03-02T09:00:00.0000000", "", ""});
    plugins.CallStatic(notes, "scheduleNotification", {3, "Fly again", "2026-03-03T09:00:00.0000000", "a.png", "b"});
    // The id 7 is used again, so this replaces the first notification. Three calls leave two
    // entries, 7 and 3.
    plugins.CallStatic(notes, "scheduleNotification", {7, "Replaced", "2026-03-04T09:00:00.0000000", "", ""});
    const auto list = nlohmann::json::parse(plugins.CallStatic(notes, "getScheduledNotifications").value.AsString());
    // An ASSERT, because the lines below index the list.
    ASSERT_EQ(list.size(), 2u);
    // Id 3 comes first although id 7 was scheduled before it, so the list is not in the order of
    // first scheduling.
    EXPECT_EQ(list[0]["id"], 3);
    EXPECT_EQ(list[0]["image"], "a.png");
    EXPECT_EQ(list[1]["body"], "Replaced");
    // The result tells whether there was something to cancel: true the first time, false once id 3
    // is gone.
    EXPECT_TRUE(plugins.CallStatic(notes, "cancelNotification", {3}).value.AsBool());
    EXPECT_FALSE(plugins.CallStatic(notes, "cancelNotification", {3}).value.AsBool());
    EXPECT_EQ(nlohmann::json::parse(plugins.CallStatic(notes, "getScheduledNotifications").value.AsString()).size(),
              1u);
    // The record counts calls, not entries, so replacing and cancelling do not lower it.
    EXPECT_EQ(plugins.CountCalls(notes, "scheduleNotification"), 3u);

    plugins.CallStatic(DesktopPlugins::AppIconBadge, "setBadgeNumber", {4});
    EXPECT_EQ(plugins.CallStatic(DesktopPlugins::AppIconBadge, "getBadgeNumber").value.AsInt64(), 4);
    EXPECT_TRUE(plugins.CallStatic(DesktopPlugins::AppIconBadge, "scheduleBadgeNotification", {1, "2026-03-02"}).Ok());
    EXPECT_TRUE(plugins.CallStatic(DesktopPlugins::AppIconBadge, "cancelAllScheduledBadgeNotifications").Ok());
    // On the desktop the answer is false, but the request is still recorded, so a test can see
    // that the game asked for a review.
    EXPECT_FALSE(plugins.CallStatic(DesktopPlugins::StoreReview, "requestReview").value.AsBool());
    EXPECT_EQ(plugins.CountCalls(DesktopPlugins::StoreReview, "requestReview"), 1u);

    // The share sheet reports to its listener object in the next frame, as a phone does.
    std::vector<bool> completions;
    auto listenerClass = std::make_shared<NativeClass>("com.tovrel.pelkbiz.ISocialShareListener");
    // The lambda writes to completions by reference and runs later, during Step(), so the vector
    // has to outlive the listener's last call.
    listenerClass->Instance("OnComplete", [&](NativeObject&, const Engine::NativeArgs& args) {
        // Checking for an empty list first keeps args[0] from being read when no argument is
        // passed. Such a call counts as not completed.
        completions.push_back(!args.empty() && args[0].AsBool());
        return NativeValue();
    });
    // Built directly from its class, without registering the class, since the share call receives
    // the object itself and needs no lookup by name.
    auto listener = std::make_shared<NativeObject>(listenerClass, Engine::NativeArgs{});
    plugins.CallStatic(DesktopPlugins::SocialShare, "_SocialShare_Share",
                       {plugins.CurrentActivity(), "https://example.test", "Look", listener});
    EXPECT_TRUE(completions.empty());
    Step();
    // One entry, so the listener was called exactly once, and with true.
    EXPECT_EQ(completions, std::vector<bool>{true});
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace

/*
 * Drives social sharing and invite links through the utility classes and checks what reaches the
 * native plugins and what comes back to the caller. Requests go out at once and are read back from
 * the plugin call record as text, while the Android platforms' answers arrive during a later Step.
 * Completions append a line to one shared list, so a single comparison covers which ones ran, with
 * what result and in what order. One test swaps in the mock platforms, which answer inside the
 * call itself, and the last one expects no plugin call.
 */
#include "AttributionTest.h"

#include "src/biz/AppIconBadgeUtility.h"
#include "src/biz/AppStoreReviewRequest.h"
#include "src/biz/ShareInviteUrlAndroidPlatform.h"
#include "src/biz/ShareInviteUrlMockPlatform.h"
#include "src/biz/ShareInviteUrlUtil.h"
#include "src/biz/SocialShareAndroidPlatform.h"
#include "src/biz/SocialShareMockPlatform.h"
#include "src/biz/SocialShareUtil.h"

namespace BizTest {
namespace {

using PelkBiz::ShareInviteUrlUtil;
using PelkBiz::SocialShareUtil;

class SharingTest : public Support::AttributionTest {
public:
    // Holds one entry per completion that ran, in order of arrival; a completion that was dropped
    // shows up as a missing entry.
    std::vector<std::string> m_Completions;

    // The label is copied into the callable but the fixture is captured by pointer, so the
    // callable must not run after the test has ended. Label "first" with ok set gives "first
    // true".
    std::function<void(bool)> ShareCompletion(const std::string& label) {
        return [this, label](bool ok) { m_Completions.push_back(label + (ok ? " true" : " false")); };
    }
    std::function<void(const std::string&)> LinkCompletion() {
        return [this](const std::string& link) { m_Completions.push_back("link " + link); };
    }

    // Keeps the order of the calls and returns an empty list when none match. Arguments are joined
    // by a comma and a space, and texts carry their own quotes, as the expected values below show.
    static std::vector<std::string> Calls(const std::string& className, const std::string& method) {
        std::vector<std::string> calls;
        for (const auto& call : Engine::NativePlugins::Get().Calls()) {
            if (call.className != className || call.method != method) continue;
            std::string text;
            for (size_t i = 0; i < call.args.size(); ++i)
                text += (i ? ", " : "") + call.args[i];
            calls.push_back(text);
        }
        return calls;
    }
};

TEST_F(SharingTest, ASecondShareSilencesTheFirst) {
    SocialShareUtil::SocialShare("https://a.example", "first", ShareCompletion("first"));
    // Started before any Step, so the first share is still waiting for its answer when this one
    // takes its place.
    SocialShareUtil::SocialShare("https://b.example", "second", ShareCompletion("second"));
    // Both shares do reach the plugin; what the second one replaces is the first one's completion.
    EXPECT_EQ(
        Calls(PelkBiz::SocialShareAndroidPlatform::PluginClass, "_SocialShare_Share"),
        (std::vector<std::string>{
            R"(<Engine.HostActivity>, "https://a.example", "first", <com.tovrel.pelkbiz.ISocialShareListener>)",
            R"(<Engine.HostActivity>, "https://b.example", "second", <com.tovrel.pelkbiz.ISocialShareListener>)"}));
    Step();
    EXPECT_EQ(m_Completions, (std::vector<std::string>{"second true"}));
    // A cast to a reference throws if another platform is installed, so the test fails here rather
    // than reading a wrong object. The listener is expected to be gone once the share has ended.
    auto& platform = dynamic_cast<PelkBiz::SocialShareAndroidPlatform&>(SocialShareUtil::Platform());
    EXPECT_EQ(platform.ShareListener(), nullptr);
}

TEST_F(SharingTest, ACompletionMayStartTheNextShare) {
    // The second share starts while the first one's completion is still running. If the listener
    // were cleared after the completion instead of before it, the new share's listener would be
    // lost.
    SocialShareUtil::SocialShare("https://a.example", "first", [this](bool ok) {
        ShareCompletion("first")(ok);
        SocialShareUtil::SocialShare("https://b.example", "second", ShareCompletion("second"));
    });
    Step();
    auto& platform = dynamic_cast<PelkBiz::SocialShareAndroidPlatform&>(SocialShareUtil::Platform());
    // After one Step the second share is already waiting; its answer needs the next Step.
    EXPECT_NE(platform.ShareListener(), nullptr);
    Step();
    EXPECT_EQ(m_Completions, (std::vector<std::string>{"first true", "second true"}));
}

TEST_F(SharingTest, AShareWithoutCompletionEndsQuietly) {
    // A null completion must be accepted, and the listener must still be released when the answer
    // arrives.
    SocialShareUtil::SocialShare("https://a.example", "text", nullptr);
    Step();
    auto& platform = dynamic_cast<PelkBiz::SocialShareAndroidPlatform&>(SocialShareUtil::Platform());
    EXPECT_EQ(platform.ShareListener(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(SharingTest, TheSdkMakesTheInviteLinkThroughTheAttributionListener) {
    // Both calls come before the invite; without them it completes empty at once, as the next test
    // shows.
    Initialize();
    PelkBiz::AppsFlyerWrapper::LoadConversionData();
    ShareInviteUrlUtil::GenerateShareInviteUrl("sms", "spring", "tmpl", LinkCompletion());
    EXPECT_EQ(Calls("AppsFlyer", "setAppInviteOneLinkID"), (std::vector<std::string>{R"("tmpl")"}));
    // The whole JSON text is compared, so key order counts: campaign comes before channel although
    // the channel is passed first.
    EXPECT_EQ(Calls("AppsFlyer", "generateUserInviteLink"),
              (std::vector<std::string>{R"("{"campaign":"spring","channel":"sms"}", "AppsFlyerTrackerCallbacks")"}));
    Step();
    EXPECT_EQ(m_Completions, (std::vector<std::string>{"link https://invite.desktop.invalid/"}));

    // Without a template none is handed over; a failure completes with the empty text; the handler was
    // removed, so a stray answer reaches nobody.
    ShareInviteUrlUtil::GenerateShareInviteUrl("mail", "fall", "", LinkCompletion());
    // The record still holds the call made for "tmpl", so a count of 1 means that this request
    // added none.
    EXPECT_EQ(Calls("AppsFlyer", "setAppInviteOneLinkID").size(), 1u);
    // The failure is delivered by hand before the Step, so an answer arriving in that Step finds
    // the request already finished.
    Callback("onInviteLinkGeneratedFailure", "no network");
    Step();
    EXPECT_EQ(m_Completions, (std::vector<std::string>{"link https://invite.desktop.invalid/", "link "}));

    // Without a completion a finished link does nothing more.
    ShareInviteUrlUtil::GenerateShareInviteUrl("mail", "fall", "", nullptr);
    Step();
    // The two entries from the requests above are still the whole list.
    EXPECT_EQ(m_Completions.size(), 2u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(SharingTest, AnInviteBeforeAnyAttributionRequestCompletesEmptyAtOnce) {
    ShareInviteUrlUtil::GenerateShareInviteUrl("sms", "spring", "", LinkCompletion());
    // Checked without a Step: the completion runs inside the call, so a caller must be ready for
    // it before the call returns.
    EXPECT_EQ(m_Completions, (std::vector<std::string>{"link "}));
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "[ShareInviteUrlAndroidPlatform]"), 1u);
    EXPECT_TRUE(Calls("AppsFlyer", "generateUserInviteLink").empty());
}

TEST_F(SharingTest, TheMocksLogTheirTextsAndComplete) {
    // The invite mock answers with this address, so the settings are written before it is asked.
    WriteBizSettings(R"("m_InviteMockUrl": "https://www.example.com/invite")");
    SocialShareUtil::SetPlatform(std::make_unique<PelkBiz::SocialShareMockPlatform>());
    ShareInviteUrlUtil::SetPlatform(std::make_unique<PelkBiz::ShareInviteUrlMockPlatform>());
    SocialShareUtil::SocialShare("https://a.example", "look", ShareCompletion("share"));
    ShareInviteUrlUtil::GenerateShareInviteUrl("sms", "spring", "tmpl", LinkCompletion());
    // Again no Step: both mocks complete before their calls return.
    EXPECT_EQ(m_Completions, (std::vector<std::string>{"share true", "link https://www.example.com/invite"}));
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "Social share Mock Platform\nUrl: https://a.example\nText: look"), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Log, "GenerateShareInviteUrl Mock Platform\nChannel: sms\nCampaign: spring"),
              1u);
    // Without completions nothing more happens.
    SocialShareUtil::SocialShare("https://a.example", "look", nullptr);
    ShareInviteUrlUtil::GenerateShareInviteUrl("sms", "spring", "", nullptr);
    EXPECT_EQ(m_Completions.size(), 2u);
}

TEST_F(SharingTest, TheBadgeAndTheReviewRequestDoNothing) {
    // Drops whatever setting up has recorded, since the check below demands an empty record.
    Engine::NativePlugins::Get().ClearCalls();
    PelkBiz::AppIconBadgeUtility::ScheduleBadgeNotification(3, Engine::DateTime(2026, 1, 1));
    PelkBiz::AppIconBadgeUtility::CancelAllScheduledBadgeNotifications();
    PelkBiz::AppStoreReviewRequest::RequestReview();
    EXPECT_TRUE(Engine::NativePlugins::Get().Calls().empty());
}

} // namespace
} // namespace BizTest

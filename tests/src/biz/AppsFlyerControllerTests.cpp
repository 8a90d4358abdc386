/*
 * Drives the install-promotion flow through AppsFlyerController's static events, with the SDK's
 * callbacks delivered by hand. The fixture records the events as texts in m_Events, and the tests
 * check which ones came and in what order. What LoadInstallPromotionData does depends on the state
 * it finds: a cached answer is handled at once, a request in progress is listened to, and
 * otherwise the parental gate is asked for. Once an answer or a cancelled gate has settled the
 * flow, a settings key marks it as decided.
 */
#include "AttributionTest.h"

#include "src/biz/ConversionData.h"

#include "engine/data/StoredSettings.h"

namespace BizTest {
namespace {

using PelkBiz::AppsFlyerController;
using PelkBiz::AppsFlyerWrapper;

// The query of af_dp supplies the found parameters. Sku is expected back as sku, so keys are
// lowered on the way.
constexpr const char* DeepLinkJson = R"({"af_status":"Non-organic","af_dp":"app://offer?Sku=hat&discount=20"})";

// The four events of the install-promotion flow, recorded in order ("Found sku=hat discount=20").
class AppsFlyerControllerTest : public Support::AttributionTest {
public:
    std::vector<std::string> m_Events;

    // With gate false the parental lock event keeps no subscriber, which is the error case of the
    // last test.
    void SubscribeAll(bool gate = true) {
        AppsFlyerController::OnInstallPromotionFetchStarted().Add([this] { m_Events.push_back("FetchStarted"); });
        AppsFlyerController::OnInstallPromotionNone().Add([this] { m_Events.push_back("None"); });
        AppsFlyerController::OnInstallPromotionFound().Add([this](const PelkBiz::ConversionData::Parameters& found) {
            std::string text = "Found";
            // The text follows the iteration order of the parameters, so comparing it checks their
            // order too.
            for (const auto& [key, value] : found)
                text += " " + key + "=" + value;
            m_Events.push_back(text);
        });
        if (gate) AppsFlyerController::OnInstallPromotionShowParentalLock().Add([this] { m_Events.push_back("Gate"); });
    }

    // Only the key's presence counts here, not its value.
    static bool Decided() {
        return Engine::StoredSettings::HasKey(AppsFlyerController::AppsFlyer_InstallPromotionProcessed);
    }
};

TEST_F(AppsFlyerControllerTest, ThroughTheGateTheAnswerArrivesWithTheNextConversionData) {
    Initialize();
    SubscribeAll();
    AppsFlyerController::LoadInstallPromotionData();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"Gate"}));
    // The gate is passed before the request starts, so the flow is waiting when the answer is
    // delivered.
    AppsFlyerController::ParentalGatePassed();
    AppsFlyerWrapper::LoadConversionData();
    Callback("onConversionDataSuccess", DeepLinkJson);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"Gate", "FetchStarted", "Found discount=20 sku=hat"}));
    EXPECT_TRUE(Decided());

    // Decided: every later call raises only None.
    m_Events.clear();
    AppsFlyerController::LoadInstallPromotionData();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"None"}));
}

TEST_F(AppsFlyerControllerTest, ARequestInProgressShowsTheFetchAndAnsweredOrganicDataIsNone) {
    Initialize();
    SubscribeAll();
    AppsFlyerWrapper::LoadConversionData();
    // The request already runs, so the gate is skipped and FetchStarted comes directly.
    AppsFlyerController::LoadInstallPromotionData();
    // Listening twice still answers once.
    AppsFlyerController::LoadInstallPromotionData();
    Callback("onConversionDataSuccess", R"({"af_status":"Organic"})");
    EXPECT_EQ(m_Events, (std::vector<std::string>{"FetchStarted", "FetchStarted", "None"}));
    EXPECT_TRUE(Decided());
}

TEST_F(AppsFlyerControllerTest, CachedDataIsHandledAtOnce) {
    // Flag and JSON together look like an earlier run's answer, so neither Initialize nor a
    // callback is needed.
    Engine::StoredSettings::SetInt(AppsFlyerWrapper::HasReceivedConversionDataKey, 1);
    Engine::StoredSettings::SetString(AppsFlyerWrapper::ConversionJsonPrefKey, DeepLinkJson);
    SubscribeAll();
    AppsFlyerController::LoadInstallPromotionData();
    EXPECT_EQ(m_Events, (std::vector<std::string>{"Found discount=20 sku=hat"}));
}

TEST_F(AppsFlyerControllerTest, ACancelledGateDecidesNone) {
    Initialize();
    SubscribeAll();
    AppsFlyerController::LoadInstallPromotionData();
    AppsFlyerController::ParentalGateCancelled();
    EXPECT_TRUE(Decided());
    // The cancelled flow no longer listens.
    AppsFlyerWrapper::LoadConversionData();
    // This data holds a deep link, so a flow still listening would add Found to the record.
    Callback("onConversionDataSuccess", DeepLinkJson);
    EXPECT_EQ(m_Events, (std::vector<std::string>{"Gate", "None"}));
}

TEST_F(AppsFlyerControllerTest, WithoutAGateSubscriberTheErrorIsLoggedAndNothingIsDecided) {
    SubscribeAll(false);
    AppsFlyerController::LoadInstallPromotionData();
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "[AppsFlyerController] - Could not spawn parental gate."), 1u);
    EXPECT_TRUE(m_Events.empty());
    EXPECT_FALSE(Decided());
}

} // namespace
} // namespace BizTest

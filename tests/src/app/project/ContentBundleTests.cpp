/*
 * Follows a content whose bundles fail to load, from the navigation request to the error scene and
 * back to the project. The fixture writes a bundle map with chosen adaptor types and puts
 * ready-made failures in place of chosen bundles, while the other bundles load through the
 * adaptors of the map. The map, the network override and the stored settings have to be in place
 * before the app starts. The tests then compare the navigator's error, the traced events, the log
 * and the text on screen, and check that the bundle handles are released on leaving.
 */
#include "ProjectNavigatorTest.h"

#include "src/app/project/NavigateToErrorSceneController.h"
#include "src/core/assetbundles/AssetBundleAdaptorError.h"
#include "src/core/assetbundles/AssetBundleMap.h"
#include "src/core/assetbundles/AssetBundleReference.h"
#include "src/core/assetbundles/HostedAssetBundlePrefs_Generated.h"
#include "src/core/assetbundles/IAssetBundleAdaptor.h"
#include "src/core/assetbundles/LowDiskSpaceAssetBundleAdaptor.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/LogType.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <map>
#include <thread>

namespace AppTest {
namespace {

using Engine::NetworkReachability;
using PelkCore::AssetBundles::AssetBundleReference;
using Strings = std::vector<std::string>;

// A bundle source that has already failed with a given text.
class FailedAdaptor : public PelkCore::AssetBundles::IAssetBundleAdaptor {
public:
    // The error is there from the start and KeepWaiting is false, so whoever waits on this adaptor
    // sees a finished failure without a frame having to pass.
    FailedAdaptor(std::string name, std::string error) : m_Name(std::move(name)), m_Error(std::move(error)) {}
    Engine::Asset<Engine::AssetBundle> GetAssetBundle() const override { return nullptr; }
    std::string AssetBundleName() const override { return m_Name; }
    std::string Error() const override { return m_Error; }
    bool KeepWaiting() const override { return false; }
    // A negative progress lies outside the 0 to 1 range, as nothing was ever loaded.
    float Progress() const override { return -1.0f; }
    bool CanSkipLowDiskSpaceCheck() const override { return false; }
    void Dispose() override {}

private:
    std::string m_Name;
    std::string m_Error;
};

class ContentBundleTest : public ProjectNavigatorTest {
public:
    // Lists the two bundles of the flying content with the adaptor types and makes the named ones fail.
    void FailBundles(int resourceType, int sceneType, std::map<std::string, std::string> failures) {
        // The hashes are read from the current map before WriteMap replaces it, so the bundles
        // that are meant to load keep their own hashes under the new adaptor types.
        const auto& map = PelkCore::AssetBundles::AssetBundleMap::Instance();
        // Doubled braces are literal ones for the formatter; the single ones hold the arguments 0
        // to 3.
        WriteMap(Engine::Format(R"({{"assetBundles": [
            {{"name": "flying", "hash": "{0}", "crc": 0, "path": "", "adaptorType": {1}}},
            {{"name": "flying-scenes", "hash": "{2}", "crc": 0, "path": "", "adaptorType": {3}}}]}})",
                                map.GetAssetBundleHash("flying").ToString(), resourceType,
                                map.GetAssetBundleHash("flying-scenes").ToString(), sceneType));
        // The creator outlives this call, so it holds its own copy of the failures.
        AssetBundleReference::SetCreateAdaptor(
            [failures](const std::string& name) -> std::shared_ptr<PelkCore::AssetBundles::IAssetBundleAdaptor> {
                const auto found = failures.find(name);
                if (found != failures.end()) return std::make_shared<FailedAdaptor>(name, found->second);
                // A bundle that is not named as failing gets the adaptor the map lists for it. The
                // map is fetched again at each call instead of being captured from above.
                return PelkCore::AssetBundles::AssetBundleMap::Instance().CreateAdaptor(name, false, nullptr);
            });
    }

    std::string ErrorText() {
        // Nothing here is checked for null, so call it only once the error scene is the loaded
        // one.
        auto* scene = Scenes()->GetSceneController(SceneReference(ErrorGuid));
        return scene->GetTransform()->Find("Message")->GetGameObject()->GetComponent<Engine::UI::Text>()->GetText();
    }
};

// These are the adaptorType numbers written into the map. The navigator's events report them by
// name: 1 as StreamingAssets and 3 as HostedAssetBundle.
constexpr int Streamed = 1;
constexpr int Hosted = 3;

TEST_F(ContentBundleTest, AFailedBundleLeadsToTheErrorSceneWithTheTextOfItsKind) {
    const std::string lowDisk = PelkCore::AssetBundles::LowDiskSpaceAssetBundleAdaptor::LowDiskSpaceError;
    const std::string noInternet = PelkCore::AssetBundles::AssetBundleAdaptorError::NoInternet;
    // One failing bundle and what should come of it. The adaptorType member is the name expected
    // in the events, which is that of the failing bundle and not of the other one.
    struct Case {
        const char* label;
        int resourceType, sceneType;
        const char* failing;
        std::string error;
        NetworkReachability network;
        int wifiOnly; // -1: not stored
        ProjectNavigatorError expected;
        const char* adaptorType;
        const char* text;
    };
    // The bundle's own text decides first: low disk space and the adaptors' no-internet text hold
    // whatever the network is. For any other text of a hosted bundle the network counts: none
    // gives no internet, carrier data gives no Wi-Fi unless the stored value is 0, and a local
    // network gives the unknown error. A streamed bundle gives the unknown error even without a
    // network.
    const Case cases[] = {
        {"no network", Hosted, Streamed, "flying", "[HAB] Request timeout", NetworkReachability::NotReachable, -1,
         ProjectNavigatorError::OdrErrorNoInternet, "HostedAssetBundle", "Oops. No internet connection!"},
        // No network at all is no internet even while downloads are limited to Wi-Fi.
        {"no network, Wi-Fi only", Hosted, Streamed, "flying", "[HAB] x", NetworkReachability::NotReachable, 1,
         ProjectNavigatorError::OdrErrorNoInternet, "HostedAssetBundle", "Oops. No internet connection!"},
        {"carrier data", Hosted, Streamed, "flying", "[HAB] x", NetworkReachability::ReachableViaCarrierDataNetwork, -1,
         ProjectNavigatorError::OdrErrorNoWiFi, "HostedAssetBundle", "Please turn on WiFi to continue downloading!"},
        {"carrier data allowed", Hosted, Streamed, "flying", "[HAB] x",
         NetworkReachability::ReachableViaCarrierDataNetwork, 0, ProjectNavigatorError::OdrErrorUnknown,
         "HostedAssetBundle", "Something went wrong. Please try again!"},
        {"local network", Hosted, Streamed, "flying", "[HAB] x", NetworkReachability::ReachableViaLocalAreaNetwork, -1,
         ProjectNavigatorError::OdrErrorUnknown, "HostedAssetBundle", "Something went wrong. Please try again!"},
        {"the adaptors' no-internet text", Hosted, Streamed, "flying", noInternet,
         NetworkReachability::ReachableViaLocalAreaNetwork, -1, ProjectNavigatorError::OdrErrorNoInternet,
         "HostedAssetBundle", "Oops. No internet connection!"},
        // A full disk stays the reason when the network is down as well.
        {"low disk, no network", Hosted, Streamed, "flying", lowDisk, NetworkReachability::NotReachable, -1,
         ProjectNavigatorError::LowDiskSpace, "HostedAssetBundle", "No space left. Try clearing some unused apps!"},
        {"low disk, carrier", Hosted, Streamed, "flying", lowDisk, NetworkReachability::ReachableViaCarrierDataNetwork,
         -1, ProjectNavigatorError::LowDiskSpace, "HostedAssetBundle", "No space left. Try clearing some unused apps!"},
        // The failing scene bundle reports its own adaptor type, so its network state counts.
        {"hosted scene bundle", Streamed, Hosted, "flying-scenes", "[HAB] y", NetworkReachability::NotReachable, -1,
         ProjectNavigatorError::OdrErrorNoInternet, "HostedAssetBundle", "Oops. No internet connection!"},
        {"streamed bundle", Streamed, Streamed, "flying", "Could not load asset bundle from file: z",
         NetworkReachability::NotReachable, -1, ProjectNavigatorError::OdrErrorUnknown, "StreamingAssets",
         "Something went wrong. Please try again!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FailBundles(c.resourceType, c.sceneType, {{c.failing, c.error}});
        Engine::Reachability::SetOverride(c.network);
        // With -1 nothing is written, and the missing value acts like a limit to Wi-Fi: the
        // carrier data row expects the Wi-Fi error with -1 and the unknown error with 0.
        if (c.wifiOnly >= 0) Engine::StoredSettings::SetInt(ProjectNavigator::DownloadViaWiFiOnlyKey, c.wifiOnly);
        StartApp();
        // Logs and trace are cleared after the start, so the counts below cover only the
        // navigation.
        ClearLogs();
        ProjectNavigator* navigator = Navigator();
        TraceEvents(navigator);
        Support::CallTrace::Clear();

        navigator->NavigateToContent(Flying());
        ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Error));
        EXPECT_EQ(navigator->Error(), c.expected);
        EXPECT_EQ(Current(), SceneReference(ErrorGuid));
        const std::string kind = ProjectNavigator::ErrorName(c.expected);
        const Strings trace = Support::CallTrace::Take();
        // The slice below steps back three entries from the end, so a shorter trace has to stop
        // the test here.
        ASSERT_GE(trace.size(), 3u);
        // Only the tail is compared: the load result, then the two error events. Both events carry
        // the same error name, adaptor type and bundle text.
        EXPECT_EQ(Strings(trace.end() - 3, trace.end()),
                  (Strings{"DidLoadAssetBundles(Flying,false)",
                           "WillNavigateToError(Flying," + kind + "," + c.adaptorType + "," + c.error + ")",
                           "DidNavigateToError(Flying," + kind + "," + c.adaptorType + "," + c.error + ")"}));
        EXPECT_EQ(CountLogs(Engine::LogType::Error, c.error), 1u) << "the bundle's text is logged";
        // The failed content keeps its retained handles until it is left.
        EXPECT_NE(navigator->ResourceAssetBundle(), nullptr);
        // The error scene needs one more frame before its text can be read.
        Step();
        EXPECT_EQ(ErrorText(), c.text);
        // Each row runs in a fresh fixture. The SetUp after the last row is needed too, as the
        // test framework calls TearDown once more at the end.
        TearDown();
        SetUp();
    }
}

TEST_F(ContentBundleTest, AFailedContentIsReleasedWhenTheErrorSceneIsClosed) {
    // Only the scene bundle fails; the resource bundle really loads, so there is something to
    // release later.
    FailBundles(Streamed, Hosted, {{"flying-scenes", "[HAB] y"}});
    StartApp();
    ProjectNavigator* navigator = Navigator();
    navigator->NavigateToContent(Flying());
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Error));
    // The navigator's handle is the single reference left, so letting go of it is enough to unload
    // the bundle.
    EXPECT_EQ(navigator->ResourceAssetBundle()->ReferenceCount(), 1);
    EXPECT_EQ(Engine::AssetBundle::GetAllLoadedAssetBundles().size(), 1u) << "the resource bundle loaded";
    // The failed content is held while the error scene is open. Going back to the project drops
    // both handles, after which neither a reference nor a loaded bundle may remain.
    ASSERT_TRUE(navigator->TryNavigateToProject());
    ASSERT_TRUE(WaitUntilState(ProjectNavigatorState::Project));
    EXPECT_EQ(navigator->ResourceAssetBundle(), nullptr);
    EXPECT_EQ(navigator->SceneAssetBundle(), nullptr);
    EXPECT_TRUE(AssetBundleReference::References().empty());
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(ContentBundleTest, AHostedBundleWhoseHostCannotBeReachedFailsThroughTheRealAdaptors) {
    // Nothing listens on port 1: the host lookup fails, the default host too.
    WriteSettings("Resources/HostedAssetBundlePrefs_Generated.settings", "0000000000000000000000000000e0f4",
                  "PelkCore.AssetBundles.HostedAssetBundlePrefs_Generated",
                  R"("m_DefaultHost": "http://127.0.0.1:1/default", "m_HostProviderUrl": "http://127.0.0.1:1")");
    // Values already read from the earlier settings would hide the ones just written, so the
    // cached state is dropped before the app starts.
    PelkCore::AssetBundles::HostedAssetBundlePrefs_Generated::ResetStatics();
    // No bundle is named as failing, so the creator passes both on to the real adaptors.
    FailBundles(Hosted, Streamed, {});
    // The override changes only what the reachability query answers. The failure itself comes from
    // the refused connection, and carrier data turns it into the Wi-Fi error.
    Engine::Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    StartApp();
    ProjectNavigator* navigator = Navigator();
    navigator->NavigateToContent(Flying());
    // The lookup runs in real time while the frames are stepped by hand. The 2 millisecond pause
    // gives it that time: 1200 steps allow at least 2.4 seconds.
    ASSERT_TRUE(
        StepUntil([navigator] { return navigator->State() == ProjectNavigatorState::Error && navigator->IsReady(); },
                  [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }, 1200));
    EXPECT_EQ(navigator->Error(), ProjectNavigatorError::OdrErrorNoWiFi);
    // The message is logged once for the whole failure, not once for each host tried.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "[HAB] "), 1u);
}

} // namespace
} // namespace AppTest

/*
 * Tests the controller of the PelkBiz overlay at two levels. The first fixture writes only the
 * settings a test needs and checks how the overlay is created, how stored switches and options are
 * read and how the parents' page address is built. The second builds a full overlay with a
 * loopback server and a fake web view, drives it through the Facade's scene hooks, taps and native
 * messages, and reads the results back from recorded plug-in calls, content states and the
 * server's request count. Settings and overlay have to be written before the controller is first
 * asked for, and loads are asynchronous, so tests step frames until a state is reached.
 */
#include "AnalyticsTest.h"
#include "LoopbackServer.h"

#include "src/biz/AnalyticsOptions.h"
#include "src/biz/Button.h"
#include "src/biz/Content.h"
#include "src/biz/Controller.h"
#include "src/biz/Facade.h"
#include "src/biz/Native.h"
#include "src/biz/Parents.h"
#include "src/biz/ParentsOptions.h"
#include "src/biz/Promo.h"
#include "src/biz/Service.h"
#include "src/biz/ServiceDebug.h"
#include "src/biz/ServiceOptions.h"
#include "src/layout/Align.h"
#include "src/platform/PlatformUtil.h"
#include "src/platform/ProductInfo.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/StoredSettings.h"
#include "engine/input/Screen.h"
#include "engine/native/DesktopPlugins.h"
#include "engine/native/NativeMessages.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchDispatcher.h"

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using PelkBiz::Controller;
using PelkBiz::Facade;
using PelkBiz::ParentsOptions;
using ParentsMode = PelkBiz::ParentsOptions::ParentsMode;

// Starts with no overlay and no options, so a test that needs either has to write it first.
// NoTemplateNoOverlay and the first checks of OptionsComeFromTheActiveVariant depend on that.
class ControllerTest : public Support::BizTest {};

// Counts through the transforms in the scene; each name comparison adds 0 or 1. Tests use it to
// find leftover or doubled objects that a pointer comparison alone would not show.
size_t ObjectsNamed(const std::string& name) {
    size_t count = 0;
    for (Engine::Transform* transform : Engine::Object::FindObjectsOfType<Engine::Transform>(true))
        count += transform->GetGameObject()->Name() == name;
    return count;
}

// The second Instance call has to return the first object rather than build another, which both
// the pointer and the count of one named object confirm.
TEST_F(ControllerTest, OneOverlayKeptAcrossScenes) {
    WriteOverlay();
    Controller* controller = Controller::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(Controller::Instance(), controller);
    EXPECT_EQ(controller->GetGameObject()->Name(), Controller::InstanceResourcePath());
    EXPECT_EQ(controller->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_EQ(ObjectsNamed("PelkBiz"), 1u);
    EXPECT_TRUE(Controller::IsPlaying());
    EXPECT_FALSE(Controller::IsQuitting());
}

// The template is readable but its root has no controller, so each call has to return null and
// clean up after itself. Three calls still log a single error, so a caller asking again and again
// does not flood the log.
TEST_F(ControllerTest, ATemplateWithoutControllerLeavesNoCopies) {
    Write("Resources/PelkBiz.template",
          R"({"guid": "0000000000000000000000000000b210", "root": {"name": "Broken", "children": [{"name": "Native",
              "components": [{"type": "PelkBiz.Native"}]}]}})");
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(Controller::Instance(), nullptr);
    // A frame passes before the count, so a copy need not be gone within the call that made it.
    Step();
    EXPECT_EQ(ObjectsNamed("Broken"), 0u);
    EXPECT_EQ(ObjectsNamed("Native"), 0u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "carries no PelkBiz.Controller"), 1u);
}

TEST_F(ControllerTest, NoTemplateNoOverlay) {
    EXPECT_EQ(Controller::Instance(), nullptr);
    EXPECT_EQ(ObjectsNamed("PelkBiz"), 0u);
}

// A missing key counts as on, and a stored number is on only when positive: 7 enables like 1,
// while -1 disables like 0. Both keys get the same value here; StoredSwitchesHideTheButtonsAtOnce
// tells them apart.
TEST_F(ControllerTest, StoredSwitchesOfParentsAndPromotion) {
    const struct {
        std::optional<int> stored;
        bool enabled;
    } cases[] = {{std::nullopt, true}, {0, false}, {1, true}, {-1, false}, {7, true}};
    for (const auto& c : cases) {
        for (const char* key : {"forParents", "pelkNews"}) {
            if (c.stored)
                Engine::StoredSettings::SetInt(key, *c.stored);
            else
                Engine::StoredSettings::DeleteKey(key);
        }
        // 999 stands for a missing key in the failure message only.
        EXPECT_EQ(Controller::ParentsEnabled(), c.enabled) << (c.stored ? *c.stored : 999);
        EXPECT_EQ(Controller::PromoEnabled(), c.enabled) << (c.stored ? *c.stored : 999);
    }
}

// Without a platform variant all three lookups give null. Once it exists, components without
// fields take their defaults, which differ: analytics is in Development, the service is Disabled
// and the parents' page is in Production.
TEST_F(ControllerTest, OptionsComeFromTheActiveVariant) {
    EXPECT_FALSE(Controller::AnalyticsOptions());
    EXPECT_FALSE(Controller::ServiceOptions());
    EXPECT_FALSE(Controller::ParentsOptions());

    // Components with nothing authored.
    WritePlatform(R"({"type": "PelkBiz.AnalyticsOptions", "id": 4}, {"type": "PelkBiz.ServiceOptions", "id": 5},
                     {"type": "PelkBiz.ParentsOptions", "id": 6})");
    // These three have to stop the test on failure, because the checks below dereference the
    // options.
    ASSERT_TRUE(Controller::AnalyticsOptions());
    ASSERT_TRUE(Controller::ServiceOptions());
    ASSERT_TRUE(Controller::ParentsOptions());
    EXPECT_EQ(Controller::AnalyticsOptions()->Mode(), PelkBiz::AnalyticsMode::Development);
    EXPECT_EQ(Controller::ServiceOptions()->Mode(), PelkBiz::ServiceMode::Disabled);
    EXPECT_EQ(Controller::ParentsOptions()->Mode(), ParentsMode::Production);
    EXPECT_TRUE(Controller::ParentsOptions()->IsEnabled());
}

// The mode picks the host, and the query takes the device language and the product's app code. An
// empty app code or the Disabled mode gives an empty address instead of an incomplete one.
TEST_F(ControllerTest, ParentsPageAddress) {
    WriteOverlay();
    WriteBizSettings(
        R"("m_ParentsStagingHost": "https://staging.test", "m_ParentsProductionHost": "https://parents.test")");
    std::string language;
    // The language is captured by reference and read when the plug-in is called, so each case
    // changes the answer by assigning the variable, with no new registration.
    Answer(Engine::DesktopPlugins::DeviceInfo, "getLanguage",
           [&language](const Engine::NativeArgs&) { return Engine::NativeValue(language); });
    const struct {
        ParentsMode mode;
        const char* language;
        const char* appCode;
        const char* url;
    } cases[] = {
        {ParentsMode::Production, "fr", "abc",
         "https://parents.test/view?language=fr&platform=GooglePlay&app=abc&pelkbiz_sdk_version=5"},
        {ParentsMode::Staging, "en", "abc",
         "https://staging.test/view?language=en&platform=GooglePlay&app=abc&pelkbiz_sdk_version=5"},
        // A device text cannot add or change a query key.
        {ParentsMode::Production, "fr&x", "a=b c",
         "https://parents.test/view?language=fr%26x&platform=GooglePlay&app=a%3Db+c&pelkbiz_sdk_version=5"},
        {ParentsMode::Production, "fr", "", ""},
        {ParentsMode::Disabled, "fr", "abc", ""},
    };
    WritePlatform(R"({"type": "PelkBiz.ParentsOptions", "id": 4})");
    Engine::Asset<ParentsOptions> options = Controller::ParentsOptions();
    // AppUrl reads the app code from this same settings object, so changing it here is enough for
    // the next address.
    auto product = PelkPlatform::PlatformUtil::GetSettings<PelkPlatform::ProductInfo>();
    ASSERT_TRUE(options);
    ASSERT_TRUE(product);
    for (const auto& c : cases) {
        options->SetMode(c.mode);
        product->SetAppCode(c.appCode);
        language = c.language;
        EXPECT_EQ(options->AppUrl(), c.url) << c.language << " " << c.appCode;
    }
}

// The options are enabled by default here, so it is the empty host alone that empties the base
// address and, with it, the full one. No relative address such as "/view?..." may come out.
TEST_F(ControllerTest, AnEmptyParentsHostMakesNoAddress) {
    WriteOverlay();
    WriteBizSettings(R"("m_ParentsProductionHost": "")");
    WritePlatform(R"({"type": "PelkBiz.ParentsOptions", "id": 4})");
    EXPECT_EQ(ParentsOptions::ProductionUrlTemaplte(), "");
    EXPECT_EQ(Controller::ParentsOptions()->BaseUrl(), "");
    EXPECT_EQ(Controller::ParentsOptions()->AppUrl(), "");
}

// The whole overlay: native bridge, analytics (its plug-in calls read back), the service asking a loopback server
// (whose tile image is packaged), the tile and the parents' button, each with its content; the parents' page on
// "https://parents.test". The web view is a fake that records `display` and stays open until a test closes it.
class OverlayTest : public Support::AnalyticsTest {
public:
    // Order matters: the routes are set before the server starts, its addresses are taken once it
    // runs, and the settings and overlay are written before any helper calls Controller::Instance,
    // which builds the overlay from them.
    void SetUp() override {
        AnalyticsTest::SetUp();
        auto& server = m_Server.Server();
        // An empty application list is a valid answer, which lets the service go on to the tile
        // request.
        server.Post("/appList", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(R"({"apps":[],"web_service_version":1})", "application/json");
            response.set_header("Connection", "close");
        });
        // Runs on the server's side for each promotion request, so the count tells a reused
        // promotion from a new load. The service has to replace %streamingAssetsPath% in the image
        // address with its packaged folder, where SetUp puts tile.png.
        server.Post("/api/titleTile", [this](const httplib::Request&, httplib::Response& response) {
            ++m_PromoRequests;
            response.set_content(R"({"image_url":"%streamingAssetsPath%/Promo/tile.png","page_url":")" + m_PageUrl +
                                     R"(","campaign_id":"c1","campaign_name":"Spring","promo_id":"p9"})",
                                 "application/json");
            response.set_header("Connection", "close");
        });
        m_Server.Start();
        // Both service requests are pointed at the loopback server, so the answers above decide
        // what the tile shows.
        PelkBiz::ServiceDebug::SetConfigUrl(m_Server.Url("/appList"));
        PelkBiz::ServiceDebug::SetPromoUrl(m_Server.Url("/api/titleTile"));
        // The tile needs an image that really decodes, so a small texture is encoded. Building the
        // string from iterators keeps the zero bytes that a C string would end at.
        const std::vector<uint8_t> png = Engine::Texture2D::Create(4, 2)->EncodeToPNG();
        Write("Promo/tile.png", std::string(png.begin(), png.end()));
        WriteBizSettings(std::string(R"("m_TokenDebug": ")") + Token +
                         R"(", "m_ParentsProductionHost": "https://parents.test")");
        // The extra components start with a comma because they are joined to the analytics options
        // that WriteMode writes itself.
        WriteMode("Development", R"(, {"type": "PelkBiz.ServiceOptions", "id": 5, "fields": {"m_Mode": "Development"}},
                                  {"type": "PelkBiz.ParentsOptions", "id": 6})");
        // Each part is a child of the overlay. The tile's content draws with a sprite, the
        // parents' content with a mesh, and both nest under the component that turns them on and
        // off.
        WriteOverlay(R"({"name": "Native", "components": [{"type": "PelkBiz.Native"}]},
            {"name": "Analytics", "components": [{"type": "PelkBiz.Analytics"}]},
            {"name": "Service", "components": [{"type": "PelkBiz.Service"}]},
            {"name": "Promo", "components": [{"type": "PelkBiz.Promo"}], "children": [)" +
                     ContentJson(R"({"type": "Engine.SpriteRenderer"})") + R"(]},
            {"name": "Parents", "components": [{"type": "PelkBiz.Parents"}], "children": [)" +
                     ContentJson(R"({"type": "Engine.MeshFilter"}, {"type": "Engine.MeshRenderer"})") + "]}");
        // Neither method raises an event, so a test has to deliver the appear and disappear
        // messages itself. That gives it control over how long the view counts as open.
        auto view = std::make_shared<Engine::NativeClass>(PelkBiz::Native::PromoWebViewClass);
        view->Static("initializeWebView", [](const Engine::NativeArgs&) { return Engine::NativeValue(); })
            .Instance("display",
                      [](Engine::NativeObject&, const Engine::NativeArgs&) { return Engine::NativeValue(); });
        Engine::NativePlugins::Get().Register(view);
    }

    static Controller* Overlay() { return Controller::Instance(); }
    static PelkBiz::Promo* Tile() { return Overlay()->Promo(); }
    static PelkBiz::Parents* ParentsButton() { return Overlay()->Parents(); }
    // Looks at the settled state only. Where a test has to know that a content went out without a
    // slide, it checks ActiveSelf instead.
    static bool Shown(PelkBiz::Content* content) { return content->State() == PelkBiz::ContentState::On; }
    static bool TileShown() { return Shown(Tile()->Content()); }
    static bool ParentsShown() { return Shown(ParentsButton()->Content()); }
    // Matches part of the recorded call, so the short "Impression" also finds "X-Promo -
    // Impression Icon on Home Screen". A check for zero with the short name therefore covers the
    // full event too.
    static size_t Tracked(const std::string& eventName) { return MixpanelCalls(eventName).size(); }
    // Counts over the whole test, not since the last tap: a second opened view makes it 2.
    static size_t Displays() {
        return Engine::NativePlugins::Get().CountCalls(PelkBiz::Native::PromoWebViewClass, "display");
    }
    static PelkTouch::TouchDispatcher* Dispatcher() { return PelkTouch::TouchDispatcher::Instance(); }
    // A quick tap at the middle of the content's button, handed to it as the touch dispatcher would; false when
    // the button takes no touch (its content is off). A tap is told from a drag in inches, so the screen has a
    // phone's dpi for it.
    static bool Tap(PelkBiz::Content* content) {
        // The touch goes straight to the button and not through the dispatcher, so a tap still
        // arrives while the dispatcher is disabled. A true result says only that the button took
        // the touch; whether the controller acted on it shows in the tracked events and Displays.
        PelkBiz::Button* button = content->Button();
        Engine::Camera* camera = button->Camera();
        if (!camera) return false;
        const Engine::Vector3 middle = camera->WorldToScreenPoint(button->Align()->Bounds().center);
        PelkTouch::Touch touch;
        touch.SetPosition({middle.x, middle.y});
        // The same touch object begins and ends the tap, so neither its position nor its time
        // changes in between and it cannot count as a drag or a long press.
        touch.SetTimestamp(Engine::Time::Time());
        if (!button->OnTouchBegan(touch)) return false;
        const float dpi = Engine::Screen::Dpi();
        Engine::Screen::SetDpi(160);
        button->OnTouchEnded(touch);
        // Puts the dpi back, so the phone value does not leak into layout or later steps.
        Engine::Screen::SetDpi(dpi);
        return true;
    }

    // The host scene appears; the service and tile load, and the slides end.
    void Appear() {
        // Waits for the tile alone, since its load goes through the server. Tests that need the
        // parents' content settled as well step 40 more frames. On a timeout the errors of the
        // service and the tile are printed.
        Facade::OnSceneWillAppear(true);
        Facade::OnSceneDidAppear(true);
        EXPECT_TRUE(StepUntil([] { return Tile()->State() == PelkBiz::PromoState::Complete && TileShown(); }))
            << Overlay()->Service()->Error() << Tile()->Error();
    }
    void Close(const std::string& data = "") {
        // Sends the message the native side would send, addressed by object name and method. Empty
        // data is a normal close, "error" a page that failed. The expectation fails if no object
        // takes the message.
        EXPECT_TRUE(Engine::NativeMessages::Deliver("PelkBiz", "InvokeOnWebViewDidDisappear", data));
    }

    Support::LoopbackServer m_Server;
    // Atomic because the server handler raises it while the test reads it.
    std::atomic<int> m_PromoRequests = 0;
    std::string m_PageUrl = "https://promo.test/page";
};

// Loading and showing are separate: the application start loads both buttons, yet neither content
// shows and no impression is tracked until the scene did appear.
TEST_F(OverlayTest, TheButtonsShowOnlyOnceTheSceneDidAppear) {
    Facade::OnApplicationStart();
    ASSERT_TRUE(StepUntil([] { return Tile()->State() == PelkBiz::PromoState::Complete; }));
    EXPECT_EQ(ParentsButton()->State(), PelkBiz::ParentsState::Complete) << "loaded at the start";
    EXPECT_FALSE(TileShown());
    EXPECT_FALSE(ParentsShown());
    EXPECT_EQ(Tracked("Impression"), 0u);

    // The rows run in order on one overlay. The fourth shows the content again straight after a
    // WillDisappear, with no DidDisappear or WillAppear between them, as when a transition is
    // cancelled.
    const struct {
        void (*hook)(bool);
        PelkBiz::ControllerState state;
        bool shown;
    } steps[] = {
        {&Facade::OnSceneWillAppear, PelkBiz::ControllerState::SceneWillAppear, false},
        {&Facade::OnSceneDidAppear, PelkBiz::ControllerState::SceneDidAppear, true},
        {&Facade::OnSceneWillDisappear, PelkBiz::ControllerState::SceneWillDisappear, false},
        {&Facade::OnSceneDidAppear, PelkBiz::ControllerState::SceneDidAppear, true},
        {&Facade::OnSceneDidDisappear, PelkBiz::ControllerState::SceneDidDisappear, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.state));
        step.hook(true);
        EXPECT_EQ(Overlay()->State(), step.state);
        // Forty frames are enough for a slide to end, so a content that should be shown has
        // settled, and one that should stay hidden has had time to appear wrongly.
        Step(40);
        EXPECT_EQ(TileShown(), step.shown);
        EXPECT_EQ(ParentsShown(), step.shown);
        if (!step.shown) {
            // Out at once, not sliding.
            EXPECT_FALSE(Tile()->Content()->GetGameObject()->ActiveSelf());
            EXPECT_FALSE(ParentsButton()->Content()->GetGameObject()->ActiveSelf());
        }
    }
    EXPECT_EQ(m_PromoRequests, 1) << "each showing within 120 s of the load reuses it";
    // One impression for each of the two rows that show the tile; hiding it and the earlier load
    // add none.
    EXPECT_EQ(Tracked("X-Promo - Impression Icon on Home Screen"), 2u);
    EXPECT_EQ(Engine::NativePlugins::Get().CountCalls(PelkBiz::Native::PromoWebViewClass, "initializeWebView"), 1u);
}

TEST_F(OverlayTest, TheImpressionCarriesThePromotion) {
    Appear();
    const std::vector<std::string> impressions = MixpanelCalls("X-Promo - Impression Icon on Home Screen");
    ASSERT_EQ(impressions.size(), 1u);
    // Each field is searched for on its own, so the order of the properties does not matter. The
    // image address is expected with the packaged folder filled in, not with the placeholder the
    // server sent.
    for (const std::string& part :
         {R"("image_url":")" + PelkBiz::Service::StreamingAssetsPath() + "/Promo/tile.png\"",
          std::string(R"("page_url":"https://promo.test/page")"), std::string(R"("campaign_id":"c1")"),
          std::string(R"("campaign_name":"Spring")"), std::string(R"("promo_id":"p9")")})
        EXPECT_NE(impressions[0].find(part), std::string::npos) << part << " in " << impressions[0];
}

// All three hooks run before a frame is stepped, so the load completes after the scene began to
// leave. Completion then has to look at the controller's current state, not at the one in which
// the load began.
TEST_F(OverlayTest, APromotionCompletingWhileTheSceneLeavesStaysHidden) {
    Facade::OnSceneWillAppear(true);
    Facade::OnSceneDidAppear(true);
    Facade::OnSceneWillDisappear(true);
    ASSERT_TRUE(StepUntil([] { return Tile()->State() == PelkBiz::PromoState::Complete; }));
    Step(40);
    EXPECT_FALSE(TileShown());
    EXPECT_EQ(Tracked("Impression"), 0u);
}

// Switches are read when content is turned on, so a request to show a switched-off button hides it
// instead. Turning on a tile that is already shown counts as another impression.
TEST_F(OverlayTest, StoredSwitchesHideTheButtonsAtOnce) {
    Appear();
    Step(40);
    ASSERT_TRUE(ParentsShown());
    const struct {
        const char* key;
        bool parents, tile;
    } cases[] = {{"forParents", false, true}, {"pelkNews", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears the switch the previous case stored, so that DidAppear brings both buttons back
        // before one is switched off.
        Engine::StoredSettings::DeleteKey("forParents");
        Engine::StoredSettings::DeleteKey("pelkNews");
        Facade::OnSceneDidAppear(true);
        Step(40);
        Engine::StoredSettings::SetInt(c.key, 0);
        // Taken after DidAppear, which tracks an impression of its own, so only the two calls
        // below can change the count. With "forParents" off the tile adds 1; with "pelkNews" off
        // it adds 0.
        const size_t impressions = Tracked("Impression");
        Overlay()->TurnParentsContentOn(true);
        Overlay()->TurnPromoContentOn(true);
        // Hidden within the call: no slide.
        EXPECT_EQ(ParentsButton()->Content()->GetGameObject()->ActiveSelf(), c.parents);
        EXPECT_EQ(Tile()->Content()->GetGameObject()->ActiveSelf(), c.tile);
        EXPECT_EQ(Tracked("Impression"), impressions + (c.tile ? 1 : 0));
    }
}

// The two buttons track differently. A parents' tap is tracked before the check for an open view,
// so two taps give 2 events and 1 display. A tile tap checks first, so two taps give 1 event.
TEST_F(OverlayTest, TapsOpenOneWebViewAndSuspendTouchUntilItCloses) {
    Appear();
    Step(40);
    EXPECT_TRUE(Tap(ParentsButton()->Content()));
    EXPECT_TRUE(Tap(ParentsButton()->Content()));
    EXPECT_EQ(Tracked("For Parents - Clicked on Home Screen"), 2u);
    EXPECT_EQ(Displays(), 1u);
    EXPECT_TRUE(Controller::IsWebViewLoading);
    EXPECT_FALSE(Dispatcher()->Enabled());
    // Searched from the back for the latest display call, since the log also holds the analytics
    // calls made in between.
    const std::vector<Engine::NativeCall> calls(Engine::NativePlugins::Get().Calls().begin(),
                                                Engine::NativePlugins::Get().Calls().end());
    const auto display = std::find_if(calls.rbegin(), calls.rend(),
                                      [](const Engine::NativeCall& call) { return call.method == "display"; });
    ASSERT_NE(display, calls.rend());
    ASSERT_EQ(display->args.size(), 1u);
    EXPECT_NE(display->args[0].find("https://parents.test/view?language=" + Overlay()->Native()->Language() +
                                    "&platform=GooglePlay&app=abc"),
              std::string::npos)
        << display->args[0];
    // While it is open a tile tap does nothing at all.
    EXPECT_TRUE(Tap(Tile()->Content()));
    EXPECT_EQ(Tracked("X-Promo - Clicks Home Screen Icon"), 0u);
    Close();
    EXPECT_FALSE(Controller::IsWebViewLoading);
    EXPECT_TRUE(Dispatcher()->Enabled());

    EXPECT_TRUE(Tap(Tile()->Content()));
    EXPECT_TRUE(Tap(Tile()->Content()));
    EXPECT_EQ(Tracked("X-Promo - Clicks Home Screen Icon"), 1u);
    // The parents' view and the tile's view, one each.
    EXPECT_EQ(Displays(), 2u);
    EXPECT_FALSE(Dispatcher()->Enabled());
    Close();
    EXPECT_TRUE(Dispatcher()->Enabled());
}

// Registering the desktop plug-ins replaces the fake web view, so nothing is delivered by hand
// here: the view appears on the first step after the tap and is gone on the second.
TEST_F(OverlayTest, TheDesktopWebViewOpensAndClosesOnItsOwn) {
    Engine::DesktopPlugins::RegisterAll(Engine::NativePlugins::Get());
    Appear();
    Step(40);
    std::vector<std::string> seen;
    // Each handler records what the bridge reports during the event itself. The visible flag has
    // to be set before the appear event and cleared before the disappear event, or a "?" shows up
    // in the list.
    Facade::OnWebViewWillAppear.Add([&] { seen.push_back(Overlay()->Native()->isWebViewVisible() ? "in" : "?"); });
    Facade::OnWebViewDidDisappear.Add([&] { seen.push_back(Overlay()->Native()->isWebViewVisible() ? "?" : "out"); });
    EXPECT_TRUE(Tap(ParentsButton()->Content()));
    EXPECT_EQ(Displays(), 1u);
    EXPECT_FALSE(Dispatcher()->Enabled());
    Step();
    EXPECT_EQ(seen, std::vector<std::string>{"in"});
    EXPECT_FALSE(Dispatcher()->Enabled());
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"in", "out"}));
    EXPECT_TRUE(Dispatcher()->Enabled());
    EXPECT_FALSE(Controller::IsWebViewLoading);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// The controller remembers whether touch was enabled when it opened the view and restores that on
// close. Simply enabling it would turn on touch that the host had switched off.
TEST_F(OverlayTest, TouchComesBackOnlyAsItWas) {
    Appear();
    Step(40);
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        Dispatcher()->SetEnabled(enabled);
        EXPECT_TRUE(Tap(Tile()->Content()));
        EXPECT_FALSE(Dispatcher()->Enabled());
        Close();
        EXPECT_EQ(Dispatcher()->Enabled(), enabled);
    }
    // A close that no request of the overlay preceded leaves the dispatcher alone either way.
    for (const bool enabled : {true, false}) {
        Dispatcher()->SetEnabled(enabled);
        Close();
        EXPECT_EQ(Dispatcher()->Enabled(), enabled);
    }
}

TEST_F(OverlayTest, WithoutAPageAddressATapOnlyTracks) {
    Appear();
    Step(40);
    // No promotion (and so no page) behind the tile, no parents' host.
    Overlay()->Service()->Clear();
    Controller::ParentsOptions()->SetMode(ParentsMode::Disabled);
    // Makes sure the second button really has no address, or the missing display would prove
    // nothing.
    ASSERT_EQ(Controller::ParentsOptions()->AppUrl(), "");
    // Both taps on each button are tracked, because with no page no view counts as loading that
    // could swallow the second one.
    for (int tap = 0; tap < 2; ++tap) {
        EXPECT_TRUE(Tap(Tile()->Content()));
        EXPECT_TRUE(Tap(ParentsButton()->Content()));
    }
    EXPECT_EQ(Tracked("X-Promo - Clicks Home Screen Icon"), 2u);
    EXPECT_EQ(Tracked("For Parents - Clicked on Home Screen"), 2u);
    EXPECT_EQ(Displays(), 0u);
    EXPECT_FALSE(Controller::IsWebViewLoading);
    EXPECT_TRUE(Dispatcher()->Enabled()) << "nothing opened that would give touch back";
}

TEST_F(OverlayTest, AResumeWhileTheViewShowsForcesAReloadWhenItCloses) {
    Appear();
    EXPECT_TRUE(Tap(Tile()->Content()));
    // The appear message marks the view visible, which is what makes the pause and resume below
    // take the deferred path.
    ASSERT_TRUE(Engine::NativeMessages::Deliver("PelkBiz", "InvokeOnWebViewWillAppear", "anything"));
    EXPECT_TRUE(Overlay()->Native()->isWebViewVisible());
    // A pause while it shows keeps the tile; the resume only marks the reload.
    GetRuntime().SetPaused(true);
    EXPECT_TRUE(TileShown());
    GetRuntime().SetPaused(false);
    EXPECT_TRUE(Overlay()->ShouldReloadPromoAfterWebViewClose);
    // A few frames in which a reload started by the resume itself would reach the server.
    Step(5);
    EXPECT_EQ(m_PromoRequests, 1);
    Close();
    EXPECT_FALSE(Overlay()->ShouldReloadPromoAfterWebViewClose);
    EXPECT_FALSE(Overlay()->Native()->isWebViewVisible());
    EXPECT_FALSE(TileShown()) << "cleared for the reload";
    ASSERT_TRUE(StepUntil([] { return TileShown(); }));
    EXPECT_EQ(m_PromoRequests, 2) << "forced, though the promotion was fresh";

    // A page that failed forces one as well.
    EXPECT_TRUE(Tap(Tile()->Content()));
    Close("error");
    ASSERT_TRUE(StepUntil([] { return TileShown(); }));
    EXPECT_EQ(m_PromoRequests, 3);

    // Without a view a pause hides the tile and a resume shows it again from the fresh load.
    GetRuntime().SetPaused(true);
    // Hidden within the pause call, before any frame is stepped.
    EXPECT_FALSE(Tile()->Content()->GetGameObject()->ActiveSelf());
    GetRuntime().SetPaused(false);
    ASSERT_TRUE(StepUntil([] { return TileShown(); }));
    EXPECT_EQ(m_PromoRequests, 3);
}

// Age counts from the load, not from the last showing. After 100 s the promotion is reused, so
// there is still 1 request; another 21 s make it over 120 s old and the next appearance makes the
// 2nd.
TEST_F(OverlayTest, AStalePromotionReloadsWhenTheSceneShowsAgain) {
    Appear();
    const struct {
        double wait;
        int requests;
    } cases[] = {{100, 1}, {21, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wait);
        Facade::OnSceneWillDisappear(false);
        Facade::OnSceneDidDisappear(false);
        // One long frame moves the clock while the scene is away.
        StepWithDelta(c.wait);
        EXPECT_EQ(Overlay()->IsExpired(), c.requests > 1);
        Appear();
        EXPECT_EQ(m_PromoRequests, c.requests);
    }
}

// The Facade's events stand in for the controller's own: a handler added or removed there changes
// the controller's count.
TEST_F(OverlayTest, TheWebViewEventsGoThroughTheFacade) {
    Facade::OnApplicationStart();
    int appeared = 0, gone = 0;
    const Engine::EventConnection connection = Facade::OnWebViewWillAppear.Add([&] { ++appeared; });
    const Engine::EventConnection goneConnection = Facade::OnWebViewDidDisappear.Add([&] {
        ++gone;
        // The lock is recursive: a handler may subscribe while the event runs.
        Facade::OnWebViewWillAppear.Add([&] { ++appeared; });
    });
    EXPECT_EQ(Overlay()->OnWebViewWillAppear().Count(), 1u);
    Engine::NativeMessages::Deliver("PelkBiz", "InvokeOnWebViewWillAppear", "");
    Close();
    // The handler added during the close comes after the appear event, so it has not run and the
    // count stays 1.
    EXPECT_EQ(appeared, 1);
    EXPECT_EQ(gone, 1);
    EXPECT_TRUE(Facade::OnWebViewWillAppear.Remove(connection));
    // What remains is the handler added inside the disappear event, as only the first connection
    // was removed.
    EXPECT_EQ(Overlay()->OnWebViewWillAppear().Count(), 1u);
    EXPECT_TRUE(Facade::OnWebViewDidDisappear.Remove(goneConnection));

    // A raise waits for an add or remove under way on another thread.
    std::atomic<bool> holding = false, released = false;
    std::thread holder([&] {
        // The flag is set while the lock is still held, so whoever obtains the lock after this
        // thread reads it as true.
        std::lock_guard lock(Facade::Lock());
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        released = true;
    });
    // Waits until the other thread really has the lock; otherwise the test could run past it
    // first.
    while (!holding)
        std::this_thread::yield();
    bool releasedFirst = false;
    Facade::OnWebViewDidDisappear.Add([&] { releasedFirst = released; });
    Close();
    // Joined before the check, and with no ASSERT in between that could return early, because
    // destroying a joinable thread ends the program.
    holder.join();
    EXPECT_TRUE(releasedFirst);
}

// Replaces the files from SetUp before the first hook builds the controller, leaving an overlay
// without service, tile or parents' button. Clicks are still tracked, but no view opens, and even
// a failed page, which would force a reload, logs no error.
TEST_F(OverlayTest, MissingPartsSkipTheirSteps) {
    WriteOverlay(R"({"name": "Native", "components": [{"type": "PelkBiz.Native"}]},
                    {"name": "Analytics", "components": [{"type": "PelkBiz.Analytics"}]})");
    WritePlatform(R"({"type": "PelkBiz.AnalyticsOptions", "id": 4, "fields": {"m_Mode": "Development"}})");
    Facade::OnSceneWillAppear(true);
    Facade::OnSceneDidAppear(true);
    Overlay()->OpenParentsView();
    Overlay()->OpenPromoView();
    GetRuntime().SetPaused(true);
    GetRuntime().SetPaused(false);
    Close("error");
    Step(5);
    EXPECT_EQ(Overlay()->State(), PelkBiz::ControllerState::SceneDidAppear);
    EXPECT_EQ(Engine::NativePlugins::Get().CountCalls(PelkBiz::Native::PromoWebViewClass, "initializeWebView"), 1u);
    EXPECT_EQ(Tracked("For Parents - Clicked on Home Screen"), 1u);
    EXPECT_EQ(Tracked("X-Promo - Clicks Home Screen Icon"), 1u);
    EXPECT_FALSE(Controller::IsWebViewLoading);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// Rewrites the variant without parents' options, before Appear builds the overlay. The button
// object exists but never loads, so its state stays Unknown and Tap returns false before anything
// is tracked.
TEST_F(OverlayTest, WithoutParentsOptionsTheParentsButtonStaysOff) {
    WriteMode("Development", R"(, {"type": "PelkBiz.ServiceOptions", "id": 5, "fields": {"m_Mode": "Development"}})");
    Appear();
    Step(40);
    EXPECT_EQ(ParentsButton()->State(), PelkBiz::ParentsState::Unknown);
    EXPECT_FALSE(ParentsShown());
    EXPECT_FALSE(Tap(ParentsButton()->Content())) << "an off button takes no touch";
    EXPECT_EQ(Tracked("For Parents - Clicked on Home Screen"), 0u);
    EXPECT_EQ(Displays(), 0u);
}

} // namespace

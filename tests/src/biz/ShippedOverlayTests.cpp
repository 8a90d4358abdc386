/*
 * Checks the overlay built from the shipped assets: its parts, its settings and its behaviour in
 * the running app. The first two tests take the controller directly and work on its parts without
 * booting the app. The last one boots, steps until the title scene is ready, and then taps the
 * parents' button through the input system. Results are read from the parts' states and from the
 * recorded plugin calls.
 */
#include "EngineTest.h"

#include "src/biz/AnalyticsOptions.h"
#include "src/biz/BizSettings.h"
#include "src/biz/Button.h"
#include "src/biz/Content.h"
#include "src/biz/Controller.h"
#include "src/biz/Native.h"
#include "src/biz/Parents.h"
#include "src/biz/ParentsOptions.h"
#include "src/biz/Promo.h"
#include "src/biz/Service.h"
#include "src/biz/ServiceOptions.h"
#include "src/layout/Align.h"
#include "src/layout/Scale.h"

#include "src/app/TitleSceneController.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"
#include "engine/native/NativePlugins.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using PelkBiz::ContentAnimationDirection;
using PelkBiz::Controller;

// The overlay as the app ships it (assets/).
class ShippedOverlayTest : public Support::EngineTest {};

TEST_F(ShippedOverlayTest, TheOverlayHoldsItsPartsHidden) {
    Controller* overlay = Controller::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->Native(), nullptr);
    ASSERT_NE(overlay->Service(), nullptr);
    ASSERT_NE(overlay->Parents(), nullptr);
    ASSERT_NE(overlay->Promo(), nullptr);

    // Both contents go through the same checks; the table holds what differs, which is the slide
    // direction and whether the button is drawn by a sprite renderer.
    const struct {
        PelkBiz::Content* content;
        ContentAnimationDirection direction;
        bool sprite;
    } contents[] = {{overlay->Parents()->Content(), ContentAnimationDirection::Down, false},
                    {overlay->Promo()->Content(), ContentAnimationDirection::Left, true}};
    for (const auto& c : contents) {
        // A failed ASSERT leaves the whole test, so a missing content also ends the checks for the
        // one after it.
        ASSERT_NE(c.content, nullptr);
        // Names the parent object in failure messages, which tells the two rounds of the loop
        // apart.
        SCOPED_TRACE(c.content->GetTransform()->Parent()->GetGameObject()->Name());
        EXPECT_FALSE(c.content->GetGameObject()->ActiveSelf()) << "hidden until the overlay shows it";
        EXPECT_EQ(c.content->AnimationDirection(), c.direction);
        EXPECT_FLOAT_EQ(c.content->AnimationDuration(), 0.4f);
        PelkBiz::Button* button = c.content->Button();
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->Align(), nullptr);
        EXPECT_NE(button->Scale(), nullptr);
        EXPECT_NE(button->Renderer(), nullptr);
        // The cast gives null for another kind of renderer, so the parents' button must have a
        // renderer that is not a sprite renderer, and the promotion's button must have one that
        // is.
        EXPECT_EQ(c.sprite, dynamic_cast<Engine::SpriteRenderer*>(button->Renderer()) != nullptr);

        // With false the content is On as soon as the call returns, so no Step is needed before
        // its positions are read.
        c.content->TurnOn(false);
        EXPECT_EQ(c.content->State(), PelkBiz::ContentState::On);
        ASSERT_NE(button->Camera(), nullptr);
        EXPECT_TRUE(button->Camera()->Orthographic());
        // The direction names the movement into view, so the hidden place lies on the opposite
        // side: above the shown one for Down, to the right of it for Left.
        const Engine::Vector3 on = c.content->OnPosition(), off = c.content->OffPosition();
        if (c.direction == ContentAnimationDirection::Down)
            EXPECT_GT(off.y, on.y);
        else
            EXPECT_GT(off.x, on.x);
        c.content->TurnOff(false);
        EXPECT_FALSE(c.content->GetGameObject()->ActiveSelf());
    }
}

TEST_F(ShippedOverlayTest, TheShippedSettingsNameNoServers) {
    Controller* overlay = Controller::Instance();
    ASSERT_NE(overlay, nullptr);
    Engine::Asset<PelkBiz::BizSettings> settings = PelkBiz::BizSettings::Instance();
    EXPECT_EQ(settings->TrackHost(), "");
    EXPECT_EQ(settings->TokenRelease(), "");
    // The options are tested before they are dereferenced below, so a missing one fails the test
    // instead of crashing it.
    ASSERT_TRUE(Controller::AnalyticsOptions());
    ASSERT_TRUE(Controller::ServiceOptions());
    ASSERT_TRUE(Controller::ParentsOptions());
    EXPECT_EQ(Controller::AnalyticsOptions()->Mode(), PelkBiz::AnalyticsMode::Production);
    EXPECT_EQ(Controller::ServiceOptions()->Mode(), PelkBiz::ServiceMode::Production);
    EXPECT_EQ(Controller::ParentsOptions()->Mode(), PelkBiz::ParentsOptions::ParentsMode::Production);
    EXPECT_EQ(Controller::ParentsOptions()->AppUrl(), "");

    PelkBiz::Service* service = overlay->Service();
    // Load reaches its error state within the call. The reason is kept in Error() and is not
    // logged as an error, which the last check confirms.
    service->Load();
    EXPECT_EQ(service->State(), PelkBiz::ServiceState::Error);
    EXPECT_EQ(service->Error(), "Url is null -> Disabling the service.");
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// The app as it starts: on the title the parents' button slides in at the top left, and a tap on it is tracked
// (the shipped settings name no parents' page, so nothing opens and touch stays on).
TEST_F(ShippedOverlayTest, TheTitleShowsTheParentsButtonAndTracksItsTap) {
    // Set before the boot because the tap further down aims at a fixed pixel position.
    Engine::Screen::SetDpi(160);
    Host().Boot([] { Engine::SceneManager::LoadScene("Project/Scenes/Boot", Engine::LoadSceneMode::Single); });
    // The order of the conditions matters: the navigator may still be null during the boot, and
    // its scene is looked at only once it is ready. A cast from a null controller gives null and
    // so counts as not there yet.
    const auto onTitle = [] {
        auto* navigator = PelkNavigation::SceneNavigator::Instance();
        return navigator && navigator->IsReady() &&
               dynamic_cast<PelkApp::TitleSceneController*>(navigator->CurrentSceneController()) != nullptr;
    };
    // Stops at the first frame on the title and gives up after 400, so a boot that hangs fails at
    // the ASSERT below instead of looping forever.
    for (int frame = 0; frame < 400 && !onTitle(); ++frame)
        Step();
    ASSERT_TRUE(onTitle());
    // Leaves time for the slide-in: 0.4 s is 24 frames at 60 frames a second.
    Step(40);
    Controller* overlay = Controller::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->State(), PelkBiz::ControllerState::SceneDidAppear);
    PelkBiz::Content* parents = overlay->Parents()->Content();
    ASSERT_EQ(parents->State(), PelkBiz::ContentState::On);
    EXPECT_NE(overlay->Promo()->Content()->State(), PelkBiz::ContentState::On) << "the service names no promotion";

    // From here on the record holds just what the tap causes.
    Engine::NativePlugins::Get().ClearCalls();
    // 68, 38 pixels from the top-left corner: the middle of the button.
    const Engine::Vector2 point{68, static_cast<float>(Engine::Screen::Height()) - 38};
    Engine::InputSubsystem::Current().FingerDown(0, point);
    // A frame passes between press and release, so the two are seen as separate events.
    Step();
    Engine::InputSubsystem::Current().FingerUp(0, point);
    Step();
    // Each argument that matches adds one, so a total of 1 also rules out a tap that is tracked
    // twice.
    size_t tracked = 0;
    for (const auto& call : Engine::NativePlugins::Get().Calls())
        for (const std::string& arg : call.args)
            tracked += call.className == PelkBiz::Native::MixpanelClass &&
                       arg.find("For Parents - Clicked on Home Screen") != std::string::npos;
    EXPECT_EQ(tracked, 1u);
    EXPECT_FALSE(Controller::IsWebViewLoading);
    EXPECT_EQ(overlay->State(), PelkBiz::ControllerState::SceneDidAppear) << "the title is not left";
}

} // namespace

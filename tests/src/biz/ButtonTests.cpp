/*
 * Tests how a Button claims touches, reports taps and registers with the touch dispatcher. It also
 * defines TouchAt, which the shared overlay fixture declares. The tap tests call the button's
 * touch methods directly, OnTouchBegan first and OnTouchEnded only for a claimed touch; the
 * registration test looks the button up in the dispatcher's single touch handler.
 */
#include "OverlayContentTest.h"

#include "src/touch/SingleTouchHandler.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Time.h"

namespace Support {

// Sets the start back by heldSeconds, so a long press needs no waiting. Both positions begin
// equal; a test moves the touch by setting only the current one.
std::shared_ptr<PelkTouch::Touch> OverlayContentTest::TouchAt(Engine::Vector2 position, float heldSeconds) {
    auto touch = std::make_shared<PelkTouch::Touch>();
    touch->SetPosition(position);
    touch->SetInitialPosition(position);
    touch->SetTimestamp(Engine::Time::Time() - heldSeconds);
    return touch;
}

} // namespace Support

namespace {

using PelkBiz::Button;

class ButtonTest : public Support::OverlayContentTest {};

TEST_F(ButtonTest, TapsBegunAndEndedInsideAreReported) {
    Button* button = MakeContent()->Button();
    ASSERT_NE(button, nullptr);
    Step();
    int taps = 0;
    button->OnTap().Add([&](Button* tapped) {
        EXPECT_EQ(tapped, button);
        ++taps;
    });
    // The 80 by 40 box is centred on (100, 540), so it spans 60 to 140 across and 520 to 560 up:
    // 139 is inside and 141 outside. The claim depends on the start alone. A tap also needs the
    // end inside and a short hold, so 0.05 seconds counts and 0.5 does not.
    const struct {
        Engine::Vector2 began, ended;
        float heldSeconds;
        bool claimed;
        int taps;
    } cases[] = {
        {{100, 540}, {100, 540}, 0.05f, true, 1},  {{139, 559}, {61, 521}, 0.05f, true, 1}, // near opposite corners
        {{100, 540}, {100, 400}, 0.05f, true, 0},  {{100, 540}, {100, 540}, 0.5f, true, 0}, // held past a tap
        {{300, 540}, {100, 540}, 0.05f, false, 0}, {{141, 540}, {141, 540}, 0.05f, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.began.x << "," << c.began.y << " -> " << c.ended.x << "," << c.ended.y);
        taps = 0;
        auto touch = TouchAt(c.began, c.heldSeconds);
        const bool claimed = button->OnTouchBegan(*touch);
        EXPECT_EQ(claimed, c.claimed);
        if (claimed) {
            touch->SetPosition(c.ended);
            button->OnTouchEnded(*touch);
        }
        EXPECT_EQ(taps, c.taps);
    }
}

TEST_F(ButtonTest, WithoutARendererOrCameraNothingIsClaimed) {
    Button* bare = MakeContent(PelkBiz::ContentAnimationDirection::None, 0, false)->Button();
    Step();
    EXPECT_FALSE(bare->OnTouchBegan(*TouchAt({100, 540})));

    // A button with no content above it has no camera to look through.
    Engine::GameObject* loose = Engine::GameObject::Create("Loose");
    // The align and the child icon are there, so the camera is the only thing this button lacks.
    loose->AddComponent<PelkLayout::Align>();
    Engine::GameObject::Create("Icon")->GetTransform()->SetParent(loose->GetTransform(), false);
    Button* lonely = loose->AddComponent<Button>();
    EXPECT_EQ(lonely->Camera(), nullptr);
    EXPECT_FALSE(lonely->OnTouchBegan(*TouchAt({0, 0})));
}

TEST_F(ButtonTest, RegisteredWhileEnabledWithItsPriority) {
    Button* button = MakeContent()->Button();
    PelkTouch::SingleTouchHandler* handler = PelkTouch::TouchDispatcher::Instance()->GetSingleTouchHandler();
    ASSERT_NE(handler->GetBinding(button), nullptr);
    EXPECT_EQ(button->Priority(), 100);
    auto touch = TouchAt({100, 540});
    // The touch is never ended: disabling must remove the binding even while the button holds a
    // claim.
    ASSERT_TRUE(button->OnTouchBegan(*touch));
    // Disabled while the touch is held.
    button->SetEnabled(false);
    // The binding is checked one frame after each change of the enabled state.
    Step();
    EXPECT_EQ(handler->GetBinding(button), nullptr);
    button->SetEnabled(true);
    Step();
    EXPECT_NE(handler->GetBinding(button), nullptr);
}

} // namespace

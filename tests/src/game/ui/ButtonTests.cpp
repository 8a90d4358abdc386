/*
 * Drives buttons built in code through showing, hiding and touches, one frame at a time. A button
 * moves between Hidden, Active and Hiding while a spring carries its scale towards a target, and a
 * press reaches the callback given to Setup. The tests build a button with Make, schedule fingers
 * with Play, then advance frames with Step or Settle and look at state, scale and recorded
 * presses. Play moves no time itself, so the number of steps after it decides which touches have
 * happened. Some tests also put a lower observer in the shared touch dispatcher to see which
 * fingers the button lets through.
 */
#include "ButtonViewTest.h"
#include "TouchSteps.h"

#include "src/game/flying/Passenger.h"
#include "src/game/ui/Button.h"
#include "src/game/ui/PassengerButton.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Aerivo::UI::Button;
using State = Aerivo::UI::Button::ButtonState;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A single-touch observer below the buttons that notes the fingers it is offered and claims them.
class LowerObserver : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    // One entry per event, such as "began 0", in the order heard, so a whole exchange can be
    // compared at once.
    std::vector<std::string> heard;
    // Returning true claims the finger, which is why its end is heard here too.
    bool OnTouchBegan(PelkTouch::Touch& touch) override {
        heard.push_back("began " + std::to_string(touch.Identifier()));
        return true;
    }
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch& touch) override {
        heard.push_back("ended " + std::to_string(touch.Identifier()));
    }
    void OnTouchCancelled(PelkTouch::Touch&) override {}
};

// A button at the origin of the button view; its visual child carries a 2 x 2 trigger, pixels 90..110 by 40..60.
class ButtonTest : public ButtonTests::ButtonViewTest {
public:
    // Started (hidden, as new buttons start), then shown at once when asked.
    template <class T = Button> T* Make(bool shown, bool withCollider = true, Vector3 visualScale = Vector3::One()) {
        GameObject* object = GameObject::Create("Button");
        // Kept inactive while it is put together, so that the button wakes with its child,
        // collider and callback already in place.
        object->SetActive(false);
        GameObject* visual = GameObject::Create("Visual");
        visual->GetTransform()->SetParent(object->GetTransform());
        visual->GetTransform()->SetLocalScale(visualScale);
        if (withCollider) {
            auto* box = visual->AddComponent<Engine::BoxCollider2D>();
            box->SetSize({2, 2});
            box->SetIsTrigger(true);
        }
        T* button = object->AddComponent<T>();
        // The reference object is handed over here, so a test that wants one must set m_Reference
        // before calling Make.
        button->Setup([this](Engine::Object* reference) { m_Presses.push_back(reference); }, m_Reference);
        object->SetActive(true);
        Step();
        // Skips the pop: the button is at full size at once and touches can be aimed at its edges.
        if (shown) button->ShowImmediate();
        return button;
    }
    // The first number of a step is the frame, counted from this call. A touch at frame 4 is
    // played by the fourth Step after it.
    void Play(const std::vector<Support::TouchStep>& steps) { Support::PlayTouches(Host(), steps); }
    // Steps until the spring has settled (or the limit).
    int Settle(Button& button, int limit = 600) {
        // Running into the limit is not reported as a failure, so callers check the state they
        // expect afterwards.
        int frames = 0;
        while (frames < limit && (button.IsScaleChanging() || button.State() == State::Hiding)) {
            Step();
            ++frames;
        }
        return frames;
    }

    Engine::Object* m_Reference = nullptr;
    // One entry per press, holding the object the button passed back; the size is therefore the
    // number of presses.
    std::vector<Engine::Object*> m_Presses;
};

TEST_F(ButtonTest, ShowAndHideActOnlyFromTheStatesThatLeadOn) {
    Button* button = Make(true);
    EXPECT_EQ(button->State(), State::Active);
    button->Show();
    EXPECT_EQ(button->Scale(), Vector3::One()) << "no pop on an active button";

    button->Hide();
    Step(3);
    const Vector3 shrinking = button->Scale();
    const Vector3 velocity = button->ScaleVelocity();
    ASSERT_LT(shrinking.x, 1.0f);
    // A second Hide must not restart the spring. No frame passes in between, so the velocity can
    // be compared exactly.
    button->Hide();
    EXPECT_EQ(button->State(), State::Hiding);
    EXPECT_EQ(button->ScaleVelocity(), velocity);
    EXPECT_EQ(button->TargetScale(), Vector3::Zero());

    // Show turns a running hide around at once, without waiting for the button to reach Hidden.
    button->Show();
    EXPECT_EQ(button->State(), State::Active);
    EXPECT_EQ(button->Scale(), Vector3::Zero()) << "the pop restarts from nothing";
    EXPECT_EQ(button->TargetScale(), Vector3::One());
    EXPECT_TRUE(button->IsVisible());

    button->HideImmediate();
    // Hide on a hidden button must leave it Hidden and not send it back to Hiding.
    button->Hide();
    EXPECT_EQ(button->State(), State::Hidden);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(button->IsAcceptingTouches());
    button->Show();
    Step(10);
    EXPECT_GT(button->Scale().x, 0.0f);
    EXPECT_TRUE(button->IsVisible());
}

TEST_F(ButtonTest, ATapPressesOnReleaseWithTheReferenceObjectThenHides) {
    GameObject* reference = GameObject::Create("Reference");
    m_Reference = reference;
    Button* button = Make(true);
    // Both points lie inside the trigger, so the finger's small drift between them still counts as
    // a tap.
    Play({{1, 0, "began", 100, 50}, {4, 0, "ended", 102, 52}});
    Step(1);
    EXPECT_EQ(button->TargetScale(), button->TouchScale()) << "held: it swells";
    EXPECT_TRUE(m_Presses.empty());
    // One step before and three here make four, the frame in which the finger is lifted.
    Step(3);
    ASSERT_EQ(m_Presses.size(), 1u);
    EXPECT_EQ(m_Presses[0], reference);
    EXPECT_EQ(button->State(), State::Hiding);
    EXPECT_EQ(button->Touch(), nullptr);
    Settle(*button);
    EXPECT_EQ(button->State(), State::Hidden);
    EXPECT_FALSE(button->IsVisible());
}

TEST_F(ButtonTest, APressOnTouchDownHidesWhileTheFingerIsStillDown) {
    Button* button = Make(true);
    button->SetActOnTouchDown(true);
    // No end is scheduled, so the finger stays down for the rest of the test.
    Play({{1, 0, "began", 100, 50}});
    Step(1);
    ASSERT_EQ(m_Presses.size(), 1u);
    EXPECT_EQ(button->State(), State::Hiding);
    EXPECT_TRUE(button->IsVisible()) << "the visuals stay on while the spring runs";
    Settle(*button);
    EXPECT_EQ(button->State(), State::Hidden);
    EXPECT_FALSE(button->IsVisible());
    // Hiding does not let go of the touch: the button holds it until the finger ends, even though
    // the press was already made.
    EXPECT_NE(button->Touch(), nullptr) << "the finger is still down";
}

TEST_F(ButtonTest, AFingerCrossingTheEdgeSwellsAndShrinksItAndReleasingOutsideDoesNotPress) {
    Button* button = Make(true);
    // The trigger ends at pixels 90 and 110 across, so 150 is outside to the right and 20 outside
    // to the left, while 105 and 104 are back inside.
    Play({{1, 0, "began", 100, 50},
          {2, 0, "moved", 150, 50},
          {3, 0, "moved", 105, 45},
          {4, 0, "moved", 104, 46},
          {5, 0, "moved", 20, 50},
          {6, 0, "ended", 20, 50}});
    const Vector3 touch = button->TouchScale();
    const Vector3 initial = button->InitialScale();
    struct Expect {
        const char* what;
        Vector3 target;
    };
    // Row n is the target expected after the touch of frame n, so this table and the touches above
    // must keep the same length and order.
    const Expect steps[] = {{"down inside", touch},  {"slid out", initial},       {"slid back in", touch},
                            {"moved inside", touch}, {"slid out again", initial}, {"released outside", initial}};
    for (const Expect& step : steps) {
        Step(1);
        EXPECT_EQ(button->TargetScale(), step.target) << step.what;
    }
    EXPECT_TRUE(m_Presses.empty());
    EXPECT_EQ(button->State(), State::Active);
    EXPECT_EQ(button->Touch(), nullptr);
}

TEST_F(ButtonTest, OnlyAButtonThatLetsTheDownTouchGoPassesItToLowerObservers) {
    struct Case {
        bool dontUseDownTouch;
        std::vector<std::string> lowerHears;
    };
    // A button that keeps the down touch leaves the lower observer with nothing. One that lets it
    // go passes on both the beginning and the end, although it has pressed all the same.
    const Case cases[] = {{false, {}}, {true, {"began 0", "ended 0"}}};
    for (const Case& c : cases) {
        Button* button = Make(true);
        button->SetActOnTouchDown(true);
        // The button stays up after its press, so the flag under test is the only thing that
        // differs between the cases.
        button->SetHideAfterPress(false);
        button->SetDontUseDownTouch(c.dontUseDownTouch);
        auto* lower = GameObject::Create("Lower")->AddComponent<LowerObserver>();
        // Priority 50 lies below the 100 a new button has, so the button is offered each finger
        // first.
        PelkTouch::TouchDispatcher::Instance()->Add(lower, 50, true);
        m_Presses.clear();
        Play({{1, 0, "began", 100, 50}, {3, 0, "ended", 100, 50}});
        Step(3);
        EXPECT_EQ(m_Presses.size(), 1u) << c.dontUseDownTouch;
        EXPECT_EQ(lower->heard, c.lowerHears) << c.dontUseDownTouch;
        EXPECT_EQ(button->Touch(), nullptr);
        // The dispatcher is shared, and an observer left in it could claim the finger of the next
        // case.
        PelkTouch::TouchDispatcher::Instance()->Remove(lower);
        Engine::Object::Destroy(button->GetGameObject());
        Step(1);
    }
}

TEST_F(ButtonTest, ASecondFingerIsRefusedWhileTheFirstHoldsTheButton) {
    Button* button = Make(true);
    auto* lower = GameObject::Create("Lower")->AddComponent<LowerObserver>();
    PelkTouch::TouchDispatcher::Instance()->Add(lower, 50, true);
    // The second finger also lands inside the trigger, so it is turned away because the button is
    // held and not because of where it is.
    Play({{1, 0, "began", 100, 50}, {2, 1, "began", 95, 45}, {3, 1, "ended", 95, 45}, {4, 0, "ended", 100, 50}});
    Step(3);
    EXPECT_EQ(lower->heard, (std::vector<std::string>{"began 1", "ended 1"}));
    EXPECT_TRUE(m_Presses.empty());
    ASSERT_NE(button->Touch(), nullptr);
    EXPECT_EQ(button->Touch()->Identifier(), 0);
    // This fourth frame lifts the first finger, and only then does the press come.
    Step(1);
    EXPECT_EQ(m_Presses.size(), 1u);
}

TEST_F(ButtonTest, AButtonWithoutAChildWarnsOnceAndScalesItself) {
    GameObject* object = GameObject::Create("Lonely");
    object->AddComponent<Engine::BoxCollider2D>();
    auto* button = object->AddComponent<Button>();
    Step(1);
    // Without a child there is nothing else to switch off, so the button hides its whole object.
    // It has to be made active again before it can be shown.
    EXPECT_FALSE(object->ActiveSelf()) << "hidden at the start: its own object is switched off";
    object->SetActive(true);
    button->ShowImmediate();
    // Starts the hide from a size of 2, so that the fall below 2 shows the spring acting on the
    // button's own transform.
    button->SetScale({2, 2, 2});
    button->Hide();
    Step(2);
    // Starting, showing and hiding all need the visuals, yet the warning comes a single time.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "Button needs a child for scaling and hiding"), 1u);
    EXPECT_EQ(button->ScaleTransform(), object->GetTransform());
    EXPECT_LT(object->GetTransform()->LocalScale().x, 2.0f);
}

TEST_F(ButtonTest, AButtonWithoutColliderGetsATriggerBoxOverItsVisualsAtTheirShownSize) {
    // A quad is 1 x 1 around its object.
    struct Case {
        const char* name;
        bool quad;
        Vector3 visualScale;
        Vector3 quadOffset;
        Vector2 size;
        Vector2 offset;
        Vector2 hitPixel;
        Vector2 missPixel;
    };
    // Sizes and offsets are in the visual's own space, and a unit is 10 pixels with the origin at
    // (100, 50). Scaled by 3 and 2, a unit box covers 85 to 115 across and 40 to 60 up, so 114
    // hits and 116 misses. In the last case the offset of 1 is doubled by the scale, which centres
    // the box at pixel 120 and makes it reach from 110 to 130.
    const Case cases[] = {
        {"no renderer", false, {3, 2, 1}, {}, {1, 1}, {0, 0}, {114, 50}, {116, 50}},
        {"a quad on the visual", true, {3, 2, 1}, {}, {1, 1}, {0, 0}, {114, 59}, {100, 61}},
        {"an offset quad below it", true, {2, 2, 1}, {1, 0, 0}, {1, 1}, {1, 0}, {129, 50}, {99, 50}},
    };
    for (const Case& c : cases) {
        Button* button = Make(false, false, c.visualScale);
        Engine::Transform* visual = button->ScaleTransform();
        if (c.quad) {
            GameObject* quad = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
            quad->GetTransform()->SetParent(visual, false);
            quad->GetTransform()->SetLocalPosition(c.quadOffset);
        }
        button->Show(); // caught at scale zero, in the middle of its pop
        EXPECT_FALSE(button->HitTest(c.hitPixel)) << c.name << ": nothing to hit at scale zero";
        // The box exists although the visuals have no size at this moment, so its size has to come
        // from the shown scale and not from the current one.
        auto* box = dynamic_cast<Engine::BoxCollider2D*>(button->TouchCollider());
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(box->GetGameObject(), visual->GetGameObject()) << c.name;
        EXPECT_TRUE(box->IsTrigger()) << c.name;
        EXPECT_NEAR(box->Size().x, c.size.x, 1e-4f) << c.name;
        EXPECT_NEAR(box->Size().y, c.size.y, 1e-4f) << c.name;
        EXPECT_NEAR(box->Offset().x, c.offset.x, 1e-4f) << c.name;
        EXPECT_NEAR(box->Offset().y, c.offset.y, 1e-4f) << c.name;
        Settle(*button);
        EXPECT_TRUE(button->HitTest(c.hitPixel)) << c.name;
        EXPECT_FALSE(button->HitTest(c.missPixel)) << c.name;
        // Several hit tests later there is still one collider: the box is made once and then
        // reused.
        EXPECT_EQ(visual->GetGameObject()->GetComponents<Engine::Collider2D>().size(), 1u) << c.name;
        Engine::Object::Destroy(button->GetGameObject());
        Step(1);
    }
}

TEST_F(ButtonTest, TheSpringIsStifferPerSecondAtThirtyFramesAndAnOvershootBelowZeroEndsTheHide) {
    struct Case {
        double delta;
        float firstStep;
    };
    // Both expectations are 0.75 times the frame time: 0.0125 at 60 frames per second and 0.025 at
    // 30. The first frame thus gives the scale the same speed whatever its length.
    const Case cases[] = {{1.0 / 60.0, 0.75f / 60.0f}, {1.0 / 30.0, 0.75f / 30.0f}};
    int framesToSettle[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        Button* button = Make(false);
        Step(300); // the spring goes on while hidden; let it come to rest
        // Any speed left over from the start would be added to the first step measured below.
        ASSERT_LT(button->ScaleVelocity().SqrMagnitude(), 1e-10f);
        button->Show();
        StepWithDelta(c.delta);
        EXPECT_NEAR(button->Scale().x, c.firstStep, 1e-5f) << c.delta;
        float largest = 0.0f;
        // Starts at 1 because the step that checked the first movement belongs to the count.
        int frames = 1;
        while (button->IsScaleChanging() && frames < 1000) {
            StepWithDelta(c.delta);
            largest = std::max(largest, button->Scale().x);
            ++frames;
        }
        framesToSettle[i] = frames;
        EXPECT_GT(largest, 1.0f) << "it overshoots the shown size at " << c.delta;
        EXPECT_NEAR(button->Scale().x, 1.0f, 0.01f) << c.delta;

        button->Hide();
        // The counter runs on from the settling, whose own result is already stored, so the limit
        // of 2000 covers both phases together.
        while (button->State() == State::Hiding && frames < 2000) {
            StepWithDelta(c.delta);
            ++frames;
        }
        EXPECT_EQ(button->State(), State::Hidden) << c.delta;
        // The hide ends on crossing zero and does not wait for the spring to rest, so a small
        // negative scale remains.
        EXPECT_LT(button->Scale().x, 0.0f) << "hidden the frame it went below zero, at " << c.delta;
        EXPECT_GT(button->ScaleVelocity().SqrMagnitude(), 0.001f) << "still moving, at " << c.delta;
        Engine::Object::Destroy(button->GetGameObject());
        StepWithDelta(c.delta);
    }
    // Equal time would need exactly half the frames, as each lasts twice as long. Staying under
    // half means less time too: against 80 frames at 60 per second, at most 39 at 30 per second
    // would pass.
    EXPECT_LT(framesToSettle[1], framesToSettle[0] / 2) << "fewer frames and less time at 30 frames per second";
}

TEST_F(ButtonTest, TheCameraIsTheButtonsOwnThenItsParentsThenTheMainOne) {
    struct Case {
        const char* name;
        bool ownCamera;
        bool parentCamera;
    };
    // Each row takes away the camera that won the row before, so the next place in the search has
    // to answer.
    const Case cases[] = {{"below the button", true, true}, {"below the parent", false, true}, {"main", false, false}};
    for (const Case& c : cases) {
        GameObject* parent = GameObject::Create("Parent");
        // The parent's camera sits on a sibling of the button, so the search must look through the
        // parent's children and not just at the parent itself.
        GameObject* sibling = GameObject::Create("Sibling");
        sibling->GetTransform()->SetParent(parent->GetTransform());
        auto* parentCamera = c.parentCamera ? sibling->AddComponent<Engine::Camera>() : nullptr;
        GameObject* object = GameObject::Create("Button");
        object->GetTransform()->SetParent(parent->GetTransform());
        GameObject* visual = GameObject::Create("Visual");
        visual->GetTransform()->SetParent(object->GetTransform());
        auto* ownCamera = c.ownCamera ? visual->AddComponent<Engine::Camera>() : nullptr;
        auto* button = object->AddComponent<Button>();
        Engine::Camera* expected = ownCamera ? ownCamera : parentCamera ? parentCamera : m_Camera;
        EXPECT_EQ(button->Camera(), expected) << c.name;
        // A fresh search would find this camera first in the cases without one below the button.
        // Getting the old answer shows that the button remembers its camera.
        GameObject* nearer = GameObject::Create("Nearer");
        nearer->GetTransform()->SetParent(object->GetTransform());
        nearer->AddComponent<Engine::Camera>();
        EXPECT_EQ(button->Camera(), expected) << c.name << ": kept once found";
        // No frame is stepped in this test, so the objects have to go at once for the next case to
        // start without their cameras.
        Engine::Object::DestroyImmediate(parent);
    }
}

// Mended: a button switched off while a finger held it would never hear that finger end, and would refuse
// every finger after it.
TEST_F(ButtonTest, AButtonSwitchedOffWhileHeldTakesNewFingersWhenBack) {
    Button* button = Make(true);
    Play({{1, 0, "began", 100, 50}, {3, 0, "ended", 100, 50}, {5, 1, "began", 100, 50}, {6, 1, "ended", 100, 50}});
    Step(1);
    ASSERT_NE(button->Touch(), nullptr);
    button->SetEnabled(false);
    // These steps reach frame 4. The first finger was lifted in frame 3, while the button was off
    // and could not hear it.
    Step(3);
    button->SetEnabled(true);
    EXPECT_EQ(button->Touch(), nullptr);
    // Frames 5 and 6 bring the second finger down and up. The single press is its own, since the
    // first finger was dropped without one.
    Step(2);
    EXPECT_EQ(m_Presses.size(), 1u);
}

// Mended: showing a button before it first started used its unread (zero) size and kept it for good.
TEST_F(ButtonTest, ShowingBeforeTheStartKeepsTheAuthoredSize) {
    GameObject* object = GameObject::Create("Button");
    GameObject* visual = GameObject::Create("Visual");
    visual->GetTransform()->SetParent(object->GetTransform());
    visual->GetTransform()->SetLocalScale({2, 3, 1});
    auto* button = object->AddComponent<Button>();
    // No frame has run since the button was added, so it has to read the size of its visual here
    // by itself.
    button->ShowImmediate();
    EXPECT_EQ(button->Scale(), Vector3(2, 3, 1));
    Step(1);
    // Shown again after the start, to catch a start that would replace the size already read.
    button->ShowImmediate();
    EXPECT_EQ(button->InitialScale(), Vector3(2, 3, 1));
    // The held size is 1.125 times the authored one on each axis: 2 becomes 2.25, 3 becomes 3.375
    // and 1 becomes 1.125.
    EXPECT_EQ(button->TouchScale(), Vector3(2.25f, 3.375f, 1.125f));
}

TEST_F(ButtonTest, NewButtonsStartHiddenAtPriority100AndHideAfterAPress) {
    auto* button = GameObject::Create("Button")->AddComponent<Aerivo::UI::PassengerButton>();
    // Moved away from its default first, so that Reset has something to put back.
    button->SetActOnTouchDown(true);
    button->Reset();
    EXPECT_EQ(button->Priority(), 100);
    EXPECT_TRUE(button->StartHidden());
    EXPECT_TRUE(button->HideAfterPress());
    EXPECT_FALSE(button->ActOnTouchDown());
    EXPECT_FALSE(button->DontUseDownTouch());
    EXPECT_EQ(button->PassengerType(), Aerivo::PassengerType::Unknown);
}

TEST_F(ButtonTest, APassengerStandsOnItsPointAndIsOnlyForgottenWhenCleared) {
    auto* button = Make<Aerivo::UI::PassengerButton>(true);
    EXPECT_EQ(button->PassengerPosition(), button->GetTransform()) << "without a stand point, the button itself";
    GameObject* standing = GameObject::Create("Passenger");
    // Position, scale and rotation all start far from neutral, so each check below can only hold
    // if SetPassenger resets that part.
    standing->GetTransform()->SetPosition({7, 7, 7});
    standing->GetTransform()->SetLocalScale({3, 3, 3});
    standing->GetTransform()->SetEulerAngles({0, 0, 40});
    auto* passenger = standing->AddComponent<Aerivo::Flying::Passenger>();
    button->SetPassenger(passenger);
    EXPECT_EQ(button->Passenger(), passenger);
    EXPECT_EQ(standing->GetTransform()->Parent(), button->PassengerPosition());
    EXPECT_EQ(standing->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_EQ(standing->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(standing->GetTransform()->LocalRotation(), Engine::Quaternion::Identity());
    // The passenger object stays where it is, as a child of the stand point; whoever clears it
    // must move it away if it should leave.
    button->SetPassenger(nullptr);
    EXPECT_EQ(button->Passenger(), nullptr);
    EXPECT_EQ(standing->GetTransform()->Parent(), button->PassengerPosition()) << "clearing only forgets";
}

} // namespace

#include "ButtonViewTest.h"
#include "TouchSteps.h"

#include "src/game/utility/Scroller.h"
#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

#include <cmath>
#include <vector>

namespace {

using Aerivo::Utility::Scroller;
using Engine::GameObject;
using Engine::Transform;

// A carousel at the origin of the button view (ten pixels per unit, origin at pixel 100, 50) with tiles of unit
// quads scaled to the given widths, the window between the bounds at x -3 and 3.
class ScrollerTest : public ButtonTests::ButtonViewTest {
public:
    Scroller* Make(const std::vector<float>& widths, float spacing) {
        GameObject* object = GameObject::Create("Scroller");
        m_Container = GameObject::Create("Tiles")->GetTransform();
        for (float width : widths) {
            GameObject* tile = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Quad);
            tile->GetTransform()->SetLocalScale({width, 1, 1});
            tile->GetTransform()->SetParent(m_Container);
        }
        Transform* left = GameObject::Create("Left")->GetTransform();
        Transform* right = GameObject::Create("Right")->GetTransform();
        left->SetPosition({-3, 0, 0});
        right->SetPosition({3, 0, 0});
        Scroller* scroller = object->AddComponent<Scroller>();
        scroller->m_Spacing = spacing;
        scroller->ManualSetup(m_Container, left, right);
        scroller->OnTileEnable.push_back([this](Transform* tile) { m_Enabled.push_back(tile); });
        scroller->OnTileSelect.push_back([this](Transform* tile) { m_Selected.push_back(tile); });
        scroller->Initialize();
        return scroller;
    }
    Transform* TileTransform(int index) { return m_Container->GetChild(index); }

    Transform* m_Container = nullptr;
    std::vector<Transform*> m_Enabled;
    std::vector<Transform*> m_Selected;
};

TEST_F(ScrollerTest, FourTilesOfTwoWithHalfSpacingLoopOverTenAndWrap) {
    Scroller* scroller = Make({2, 2, 2, 2}, 0.5f);
    EXPECT_FLOAT_EQ(scroller->Width(), 10);
    struct Case {
        float in, out;
    } cases[] = {{6, -4}, {5, 5}, {-5, -5}, {0, 0}, {14, 4}, {-6, 4}, {25, 5}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(scroller->ClampedScroll(c.in), c.out) << c.in;
    // Tile 0 is centred on the container, each next one 2.5 to its right.
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(TileTransform(i)->LocalPosition().x, 2.5f * i, 1e-4f);
    EXPECT_EQ(scroller->TileIndexAt({0, 0, 0}), 0);
    EXPECT_EQ(scroller->TileIndexAt({2.5f, 0, 0}), 1);
    EXPECT_EQ(scroller->TileIndexAt({-2.5f, 0, 0}), 3);
    EXPECT_EQ(scroller->TileIndexAt({12.5f, 0, 0}), 1);
}

TEST_F(ScrollerTest, HeldFollowsTwentyPercentReleasedSprings) {
    Scroller* scroller = Make({2, 2, 2, 2}, 0.5f);
    scroller->SetTargetScroll(2);
    scroller->UpdateScrollDrag(2);
    EXPECT_FLOAT_EQ(scroller->ScrollSpeed(), 0.4f);
    EXPECT_FLOAT_EQ(scroller->Scroll(), 0.4f);
    scroller->UpdateScroll(); // not held: the spring
    const float d = 2 - 0.4f;
    EXPECT_FLOAT_EQ(scroller->ScrollSpeed(), (0.4f + d * 0.06f) * 0.75f);
    EXPECT_FLOAT_EQ(scroller->Scroll(), 0.4f + (0.4f + d * 0.06f) * 0.75f);
    // The container follows: its x is the middle minus the scroll.
    EXPECT_FLOAT_EQ(m_Container->Position().x, -scroller->Scroll());
}

TEST_F(ScrollerTest, TilesLeavingTheWindowSwitchOffAndEnteringOnesMoveToTheNearestLap) {
    Scroller* scroller = Make({2, 2, 2, 2}, 0.5f);
    // Window -3..3 over tiles at 0, 2.5, 5, 7.5: tiles 3 (at -2.5), 0 and 1 are in; tile 2 is out.
    EXPECT_FALSE(TileTransform(2)->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(TileTransform(3)->GetGameObject()->ActiveInHierarchy());
    EXPECT_NEAR(TileTransform(3)->Position().x, -2.5f, 1e-4f);
    m_Enabled.clear();
    scroller->SetScroll(2.5f); // tile 1 in the middle: tile 2 enters at 2.5, tile 3 leaves
    EXPECT_TRUE(TileTransform(2)->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(TileTransform(3)->GetGameObject()->ActiveInHierarchy());
    EXPECT_NEAR(TileTransform(2)->Position().x, 2.5f, 1e-4f);
    ASSERT_EQ(m_Enabled.size(), 1u);
    EXPECT_EQ(m_Enabled[0], TileTransform(2));
    scroller->SetScroll(2.6f); // still in: no second event
    EXPECT_EQ(m_Enabled.size(), 1u);
}

TEST_F(ScrollerTest, TapsBesideTheMiddleStepAndOnItSelect) {
    Scroller* scroller = Make({2, 2, 2, 2}, 0.5f);
    scroller->StartAcceptingTouchesManualUpdate();
    // 0.5 x the width right of the middle: pixel 110.
    Support::PlayTouches(Host(), {{1, 0, "began", 110, 50}, {2, 0, "ended", 110, 50}});
    Step(3);
    EXPECT_NEAR(scroller->TargetScroll(), 2.5f, 1e-4f);
    EXPECT_TRUE(m_Selected.empty());
    // 0.3 x the width: pixel 106, the middle tile is chosen.
    Support::PlayTouches(Host(), {{1, 0, "began", 106, 50}, {2, 0, "ended", 106, 50}});
    Step(3);
    ASSERT_EQ(m_Selected.size(), 1u);
}

TEST_F(ScrollerTest, SettlingFlickGoesOnSlowReleaseOnlyPastAQuarterOfTheWindow) {
    // The window is 6 wide, so a slow release moves on only when the middle is more than 1.5 off its tile.
    struct Case {
        float width, scroll, speed;
        float target;
    } cases[] = {
        {2, 0.5f, 0.2f, 2.5f}, // quick flick toward the offset: one tile on
        {2, 0.5f, 0.1f, 0},    // slow, 0.5 off: back
        {2, 1.2f, 0, 0},       // slow, 1.2 off: back
        {4, 2.0f, 0, 4.5f},    // slow, 2 off: on
        {4, 2.0f, -1.5f, 0},   // fast against the offset: back
    };
    for (const Case& c : cases) {
        Scroller* scroller = Make({c.width, c.width, c.width, c.width}, 0.5f);
        scroller->SetScroll(c.scroll);
        scroller->SetScrollSpeed(c.speed);
        scroller->CalculateTargetScroll();
        EXPECT_NEAR(scroller->TargetScroll(), c.target, 1e-4f) << c.width << " " << c.scroll << " " << c.speed;
        scroller->GetGameObject()->SetActive(false);
    }
}

TEST_F(ScrollerTest, AnEmptyLoopStaysAtZeroAndSelectsNothing) {
    for (const std::vector<float>& widths : {std::vector<float>{}, std::vector<float>{0, 0}}) {
        Scroller* scroller = Make(widths, 0);
        scroller->SetScroll(3);
        scroller->SetTargetScroll(3);
        scroller->UpdateScroll();
        EXPECT_EQ(scroller->Scroll(), 0);
        EXPECT_EQ(scroller->TargetScroll(), 0);
        EXPECT_EQ(scroller->TileIndexAt({7, 0, 0}), 0);
        EXPECT_EQ(scroller->GetMiddleTile(), nullptr);
        scroller->ChooseCurrentTile();
        EXPECT_TRUE(m_Selected.empty());
        scroller->GetGameObject()->SetActive(false);
    }
}

// Notes the fingers it is offered below the carousel.
class Below : public Engine::Behaviour, public PelkTouch::ISingleTouchObserver {
public:
    int began = 0;
    bool OnTouchBegan(PelkTouch::Touch&) override {
        ++began;
        return true;
    }
    void OnTouchMoved(PelkTouch::Touch&) override {}
    void OnTouchEnded(PelkTouch::Touch&) override {}
    void OnTouchCancelled(PelkTouch::Touch&) override {}
};

TEST_F(ScrollerTest, IdleCarouselStillClaimsEveryTouchBeforeLowerPriorities) {
    Scroller* scroller = Make({2, 2, 2, 2}, 0.5f);
    Below* below = GameObject::Create("Below")->AddComponent<Below>();
    PelkTouch::TouchDispatcher::Instance()->Add(below, 1, true);
    Support::PlayTouches(Host(), {{1, 0, "began", 150, 50}, {2, 0, "ended", 150, 50}});
    Step(3);
    EXPECT_EQ(below->began, 0);
    EXPECT_FALSE(scroller->IsGrabbed());
    EXPECT_EQ(scroller->TargetScroll(), 0);
}

TEST_F(ScrollerTest, DragFollowsTheHeldFingerAndASecondFingerTakesTheHold) {
    Scroller* scroller = Make({2, 2, 2, 2}, 0.5f);
    scroller->StartAcceptingTouchesManualUpdate();
    Support::PlayTouches(Host(), {{1, 0, "began", 100, 50},
                                  {2, 0, "moved", 90, 50},
                                  {3, 1, "began", 100, 50},
                                  {4, 0, "moved", 80, 50},
                                  {5, 1, "moved", 95, 50}});
    Step(6);
    // Finger 0 dragged one unit left (target +1); finger 1 took the hold, which resets the target to the scroll
    // (never advanced here), and from then on only its half unit counts.
    EXPECT_TRUE(scroller->IsGrabbed());
    EXPECT_NEAR(scroller->TargetScroll(), 0.5f, 1e-3f);
}

TEST_F(ScrollerTest, TargetIndexIsTheTileUnderTheWantedScroll) {
    Scroller* scroller = Make({2, 2, 2, 2}, 0.5f);
    struct Case {
        float target;
        int index;
    } cases[] = {{0, 0}, {1.2f, 0}, {1.3f, 1}, {2.5f, 1}, {5, 2}, {-2.5f, 3}, {-1.3f, 3}, {7.5f, 3}};
    for (const Case& c : cases) {
        scroller->SetTargetScroll(c.target);
        EXPECT_EQ(scroller->TargetIndex(), c.index) << c.target;
    }
    // The target is a place on the loop, not on the screen: scrolling the carousel leaves the answer alone.
    scroller->SetTargetScroll(2.5f);
    scroller->SetScroll(-2.5f);
    EXPECT_EQ(scroller->TargetIndex(), 1);
}

TEST_F(ScrollerTest, UpdateTilesSwitchesTilesForTheWindowWithoutMovingTheContainer) {
    Scroller* scroller = Make({2, 2, 2, 2}, 0.5f);
    m_Enabled.clear();
    // The container moved by hand, as if scrolled to tile 2: tiles 1 to 3 are in the window, tile 0 is out.
    m_Container->SetPosition({-5, 0, 0});
    scroller->UpdateTiles();
    EXPECT_EQ(m_Container->Position().x, -5);
    EXPECT_EQ(scroller->Scroll(), 0);
    EXPECT_FALSE(TileTransform(0)->GetGameObject()->ActiveInHierarchy());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(TileTransform(i)->GetGameObject()->ActiveInHierarchy()) << i;
    ASSERT_EQ(m_Enabled.size(), 1u);
    EXPECT_EQ(m_Enabled[0], TileTransform(2));
    EXPECT_NEAR(TileTransform(2)->Position().x, 0, 1e-4f);
}

TEST_F(ScrollerTest, DelayedStartTurnsByItselfAndTakesTouchesOnlyOnceTheDelayHasPassed) {
    Scroller* scroller = Make({2, 2, 2, 2}, 0.5f);
    scroller->SetTargetScroll(2.5f);
    scroller->StartAcceptingTouches(0.25f);
    EXPECT_FALSE(scroller->IsAcceptingTouches());
    float counted = 0;
    while (counted + Engine::Time::DeltaTime() < 0.25f - 1e-4f) {
        Step();
        counted += Engine::Time::DeltaTime();
        EXPECT_FALSE(scroller->IsAcceptingTouches()) << counted;
    }
    Step(2);
    EXPECT_TRUE(scroller->IsAcceptingTouches());
    // It advanced every frame on its own, springing toward the target.
    EXPECT_GT(scroller->Scroll(), 0.5f);
    // Once accepting, a new delayed start accepts at once.
    scroller->StopAcceptingTouches();
    scroller->StartAcceptingTouches(0);
    EXPECT_TRUE(scroller->IsAcceptingTouches());
}

} // namespace

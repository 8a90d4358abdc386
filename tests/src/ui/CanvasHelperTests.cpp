/*
 * Tests of three canvas helpers: one converts an element's rectangle to screen coordinates, one
 * anchors a root to the safe area, and one makes the spacing of a layout group swell and return.
 * The results depend on the canvas layout or on running frames, so the tests configure everything
 * first, then update the canvases or step, and only then read. The frame lengths are chosen so
 * that the animation can be checked frame by frame.
 */
#include "UITestSupport.h"

#include "src/ui/CanvasExtentions.h"
#include "src/ui/LayoutGroupAnimationBehaviour.h"
#include "src/ui/SafeAreaCanvasResizer.h"

#include "engine/core/LogType.h"
#include "engine/render/Camera.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <cmath>

using Engine::GameObject;
using Engine::Rect;
using Engine::Vector2;
using Engine::UI::RectTransform;

namespace {

using CanvasHelperTest = UITest::UIFixture;

// Stretched over its whole parent.
RectTransform* Stretch(GameObject* object) {
    auto* rect = RectTransform::Of(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    // With the anchors on opposite corners the size delta is added to the parent's size, so zero
    // means exactly as large as the parent.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << actual.ToString();
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << actual.ToString();
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << actual.ToString();
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << actual.ToString();
}

} // namespace

TEST_F(CanvasHelperTest, ScreenRectsRunFromTheTopLeft) {
    RectTransform* full = Stretch(Element("Full", {0, 0, 1, 1}));
    RectTransform* box = RectTransform::Of(Element("Box", {10, 20, 30, 40}));
    Engine::UI::Canvas::ForceUpdateCanvases();
    ExpectRectNear(PelkUI::CanvasExtentions::GetScreenRect(GetCanvas(), full), {0, 0, Width, Height});
    // 20 up from the bottom and 40 tall: its top is 40 below the screen's top.
    ExpectRectNear(PelkUI::CanvasExtentions::GetScreenRect(GetCanvas(), box), {10, 40, 30, 40});

    // Through the camera of a camera canvas the full-screen element still covers the screen.
    auto* camera = GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    GetCanvas()->SetRenderMode(Engine::UI::CanvasRenderMode::ScreenSpaceCamera);
    GetCanvas()->SetWorldCamera(camera);
    // The render mode and camera decide where the canvas lies, so it is updated again before the
    // rectangle is read.
    Engine::UI::Canvas::ForceUpdateCanvases();
    ExpectRectNear(PelkUI::CanvasExtentions::GetScreenRect(GetCanvas(), full), {0, 0, Width, Height});

    // Without a canvas the result is an empty rectangle and one logged error.
    ExpectRectNear(PelkUI::CanvasExtentions::GetScreenRect(nullptr, full), {});
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "GetScreenRect"), 1u);
}

TEST_F(CanvasHelperTest, TheRootIsAnchoredToTheSafeAreaOnceWhenItStarts) {
    Engine::Screen::SetSafeArea({20, 10, 160, 70});
    RectTransform* root = Stretch(Element("Root", {0, 0, 1, 1}));
    // A nonzero offset shows that only the anchors are replaced and the root keeps its own
    // margins.
    root->SetOffsetMin({1, 2});
    auto* resizer = Element("Resizer", {0, 0, 1, 1})->AddComponent<PelkUI::SafeAreaCanvasResizer>();
    // The root has to be set before the first step, since the anchoring happens once, at the
    // start.
    resizer->SetRootRectTransform(root);
    Step();
    EXPECT_EQ(resizer->Canvas(), GetCanvas());
    // The anchors are the corners of the safe area as fractions of the 200 by 100 screen: 20 / 200
    // and 10 / 100 for the minimum, (20 + 160) / 200 and (10 + 70) / 100 for the maximum.
    EXPECT_EQ(root->AnchorMin(), Vector2(0.1f, 0.1f));
    EXPECT_EQ(root->AnchorMax(), Vector2(0.9f, 0.8f));
    EXPECT_EQ(root->OffsetMin(), Vector2(1, 2));

    // A rotation later is not followed.
    Engine::Screen::ResetSafeArea();
    Step();
    EXPECT_EQ(root->AnchorMax(), Vector2(0.9f, 0.8f));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(CanvasHelperTest, TheSafeAreaResizerNeedsACanvasAndARoot) {
    GameObject* loose = GameObject::Create("Loose");
    RectTransform* root = RectTransform::Of(GameObject::Create("Root"));
    // This one has a root but no canvas above it, so it accounts for the single error expected
    // below.
    auto* withoutCanvas = loose->AddComponent<PelkUI::SafeAreaCanvasResizer>();
    withoutCanvas->SetRootRectTransform(root);
    Element("Quiet", {0, 0, 1, 1})->AddComponent<PelkUI::SafeAreaCanvasResizer>(); // no root: silently nothing
    Engine::Screen::SetSafeArea({20, 10, 160, 70});
    Step();
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Failed to find Canvas that was attached or attached to the parent."),
              1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 1u);
    // Still at the centre: without a canvas the root is left alone.
    EXPECT_EQ(root->AnchorMin(), Vector2(0.5f, 0.5f));
}

TEST_F(CanvasHelperTest, LayoutGroupsRestThenBreatheAlongTheCurve) {
    GameObject* row = Element("Row", {0, 0, 100, 20});
    auto* group = row->AddComponent<Engine::UI::HorizontalLayoutGroup>();
    group->SetSpacing(4);
    auto* breathing = row->AddComponent<PelkUI::LayoutGroupAnimationBehaviour>();
    // The group was added first, and the behaviour has found it before any frame has run.
    EXPECT_EQ(breathing->HorizontalLayoutGroup(), group);
    breathing->SetTimeBeforeBounce(1);
    breathing->SetBounceDuration(1);
    breathing->SetAnimationCurve(Engine::AnimationCurve::Linear(0, 0, 1, 1));
    breathing->SetBounceDistance(10);

    // Frames of 0.25 s. The first starts the routine; 1 s of rest later (frame 5) the bounce begins at curve(0),
    // lasts 1 s and puts the spacing back (frame 9); the next frame starts the next rest.
    const float spacing[] = {4, 4, 4, 4, 4, 6.5f, 9, 11.5f, 4, 4, 4, 4, 4, 4, 6.5f};
    for (size_t frame = 0; frame < std::size(spacing); ++frame) {
        StepWithDelta(0.25);
        SCOPED_TRACE(frame + 1);
        EXPECT_FLOAT_EQ(group->Spacing(), spacing[frame]);
    }
    // The resting value is kept apart from the live spacing, which is 6.5 here in the middle of
    // the second bounce.
    EXPECT_EQ(breathing->StartingWidth(), 4.0f);

    // Stopped by a deactivation mid-way, it takes up breathing again when active.
    row->SetActive(false);
    row->SetActive(true);
    EXPECT_FALSE(breathing->IsBouncing());
    StepWithDelta(0.25);
    // One frame of 0.25 s is too short for the 1 s rest to be over, so IsBouncing covers the rest
    // as well as the swelling.
    EXPECT_TRUE(breathing->IsBouncing());
}

TEST_F(CanvasHelperTest, TheDefaultsBreatheOneSecondAfterSixAndWorkOnColumns) {
    GameObject* column = Element("Column", {0, 0, 20, 100});
    auto* group = column->AddComponent<Engine::UI::VerticalLayoutGroup>();
    auto* breathing = column->AddComponent<PelkUI::LayoutGroupAnimationBehaviour>();
    // A constant curve holds the spacing at the full 10 for the whole bounce, so bouncing frames
    // can be counted by equality.
    breathing->SetAnimationCurve(Engine::AnimationCurve::Constant(0, 1, 1));
    EXPECT_EQ(breathing->TimeBeforeBounce(), 6.0f);
    EXPECT_EQ(breathing->BounceDuration(), 1.0f);
    EXPECT_EQ(breathing->BounceDistance(), 10.0f);
    // This frame only starts the routine and is left out of the count.
    StepWithDelta(0.5);
    int bouncing = 0;
    // A rest of 6 s is 12 frames and a bounce of 1 s is 2. The bounces fill frames 12 and 13, then
    // 27 and 28, because frame 14 restores the spacing and frame 15 starts the next rest.
    for (int frame = 0; frame < 28; ++frame) { // 14 s
        StepWithDelta(0.5);
        if (group->Spacing() == 10.0f) ++bouncing;
    }
    EXPECT_EQ(bouncing, 4); // two bounces of two frames
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);

    auto* lonely = GameObject::Create("Lonely")->AddComponent<PelkUI::LayoutGroupAnimationBehaviour>();
    // Three frames, but one error: the missing group is not reported again on each frame.
    Step(3);
    EXPECT_EQ(lonely->HorizontalLayoutGroup(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "no horizontal or vertical layout group"), 1u);
}

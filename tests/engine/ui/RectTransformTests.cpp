/*
 * Checks how anchors, pivot, offsets and size turn into a rectangle and a transform position, and
 * how canvases scale that result to the screen. The early tests work on bare parent and child
 * panels, comparing a rectangle measured from the child's own pivot with a position measured from
 * the parent's pivot. The later ones go through a Canvas, where ForceUpdateCanvases must run
 * before sizes or world corners are read. Expected numbers are worked out by hand from a 200 x 100
 * parent or screen, except in the scaler table.
 */
#include "UIFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"

using namespace Engine;
using namespace Engine::UI;

using RectTransformTest = UIFixture;

namespace {

// Allows 0.001 on each axis, since world corners pass through scaling and camera placement, where
// floats may round.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The pivot is left at its default, the centre, and the expected numbers depend on that: a 200 x
// 100 panel has its corner at (-100, -50).
RectTransform* Panel(Vector2 size) {
    GameObject* object = GameObject::Create("Panel");
    RectTransform* rect = RectTransform::Of(object);
    rect->SetSizeDelta(size);
    return rect;
}

RectTransform* ChildOf(RectTransform* parent) {
    GameObject* object = GameObject::Create("Child");
    object->GetTransform()->SetParent(parent->GetTransform(), false);
    return RectTransform::Of(object);
}

} // namespace

// Size is the anchor span times the parent's size plus sizeDelta, and the rect starts at minus
// pivot times size. The pivot lands at the point between the anchors picked by the pivot, plus
// anchoredPosition. For the last row: width 0.5 * 200 + 10 = 110, and x = -100 + 0.25 * 200 + 2 =
// -48.
TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectAndThePivotPlace) {
    // The parent is 200 x 100 with its pivot in the middle: its rect runs from (-100, -50).
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        // Relative to the child's own pivot, so it does not change with anchoredPosition.
        Rect rect;
        // Where the child's pivot lies, measured from the parent's pivot.
        Vector2 local;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {10, 5}, {-20, -10, 40, 20}, {10, 5}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {-90, -45, 180, 90}, {0, 0}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {30, 10}, {-5, -5}, {-30, -10, 30, 10}, {95, 45}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 0}, {-100, 0, 200, 20}, {0, -50}},
        {"middle half, left pivot",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0, 0.5f},
         {10, 30},
         {2, 3},
         {0, -15, 110, 30},
         {-48, 3}},
    };
    RectTransform* parent = Panel({200, 100});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh child for each row, so no setting carries over from the row before.
        RectTransform* child = ChildOf(parent);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_EQ(child->GetRect(), c.rect);
        const Vector3 local = child->GetTransform()->LocalPosition();
        EXPECT_EQ(Vector2(local.x, local.y), c.local);
    }
}

TEST_F(RectTransformTest, OffsetsMoveTheEdgesAgainstTheAnchors) {
    RectTransform* parent = Panel({200, 100});
    struct Case {
        // The second row puts the edges at x -95 to 100 and y -50 to 10, a size of 195 x 60. The
        // third has offsets pointing outwards, so the child is larger than its parent, 220 x 120.
        Vector2 pivot, offsetMin, offsetMax;
    } cases[] = {{{0.5f, 0.5f}, {20, 10}, {-30, -5}}, {{0, 1}, {5, 0}, {0, -40}}, {{1, 0.25f}, {-10, -10}, {10, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pivot.ToString());
        RectTransform* child = ChildOf(parent);
        child->SetAnchorMin({0, 0});
        child->SetAnchorMax({1, 1});
        child->SetPivot(c.pivot);
        child->SetOffsetMin(c.offsetMin);
        child->SetOffsetMax(c.offsetMax);
        // Both are read after both were set: setting the maximum must leave the minimum where it
        // was.
        EXPECT_EQ(child->OffsetMin(), c.offsetMin);
        EXPECT_EQ(child->OffsetMax(), c.offsetMax);
        // In the parent's space the edges sit at the parent's edges plus the offsets.
        const Vector3 local = child->GetTransform()->LocalPosition();
        const Rect r = child->GetRect();
        // Adding the pivot's position to a pivot-relative edge cancels the pivot, so one formula
        // serves all three rows.
        EXPECT_FLOAT_EQ(local.x + r.XMin(), -100 + c.offsetMin.x);
        EXPECT_FLOAT_EQ(local.y + r.YMin(), -50 + c.offsetMin.y);
        EXPECT_FLOAT_EQ(local.x + r.XMax(), 100 + c.offsetMax.x);
        EXPECT_FLOAT_EQ(local.y + r.YMax(), 50 + c.offsetMax.y);
    }
}

TEST_F(RectTransformTest, TheTransformStaysThePlacementWhileParentsResize) {
    RectTransform* parent = Panel({200, 100});
    RectTransform* child = ChildOf(parent);
    // Both anchors share one point on the right edge, so a resized parent moves the child without
    // stretching it.
    child->SetAnchorMin({1, 0.5f});
    child->SetAnchorMax({1, 0.5f});
    child->SetAnchoredPosition({-10, 0});
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(90, 0, 0));

    // Moved from outside: read back as the new anchored position.
    child->GetTransform()->SetLocalPosition({80, 7, 3});
    // The anchor is at x = 100, so 80 reads back as -20. Depth is not part of the anchored
    // position.
    EXPECT_EQ(child->AnchoredPosition(), Vector2(-20, 7));
    // The parent grows: the child keeps its distance from the right edge and its depth.
    parent->SetSizeDelta({300, 100});
    // The parent's right edge is now at 150, so the child belongs at 150 - 20 = 130. No canvas is
    // involved, so the child is brought up to date directly.
    child->SyncPlacement();
    EXPECT_EQ(child->GetTransform()->LocalPosition(), Vector3(130, 7, 3));

    child->SetSizeWithCurrentAnchors(RectTransformAxis::Horizontal, 64);
    EXPECT_EQ(child->GetRect().width, 64);
    child->SetInsetAndSizeFromParentEdge(RectTransformEdge::Top, 5, 20);
    // Insetting from the top also moves the vertical anchors to the parent's top edge, which is at
    // y = 50.
    EXPECT_EQ(child->AnchorMin().y, 1);
    EXPECT_FLOAT_EQ(child->GetTransform()->LocalPosition().y + child->GetRect().YMax(), 50 - 5);
}

TEST_F(RectTransformTest, WorldCornersGoBottomLeftTopLeftTopRightBottomRight) {
    // Overlay at scale 2: the canvas is 100 x 50 units over the 200 x 100 pixels.
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetScaleFactor(2.0f);
    GameObject* inset = Element(canvas->GetGameObject(), "Inset", {});
    auto* rect = inset->GetComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({10, 10});
    rect->SetOffsetMax({-10, -10});
    Canvas::ForceUpdateCanvases();
    // The scaler's factor shows up in the canvas size only after the update: 200 / 2 by 100 / 2.
    EXPECT_EQ(canvas->GetRectTransform()->GetRect().Size(), Vector2(100, 50));
    const auto corners = rect->GetWorldCorners();
    // Overlay world units are pixels here: an inset of 10 units at scale 2 is 20 pixels from each
    // edge.
    ExpectNear(corners[0], {20, 20, 0});
    ExpectNear(corners[1], {20, 80, 0});
    ExpectNear(corners[2], {180, 80, 0});
    ExpectNear(corners[3], {180, 20, 0});

    // A camera canvas fills the camera's view in the plane planeDistance in front of it.
    GameObject* eye = GameObject::Create("Camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetOrthographic(true);
    canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    // Without margins the child fills the canvas, so its corners are those of the camera's view.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    Canvas::ForceUpdateCanvases();
    const auto view = rect->GetWorldCorners();
    // The camera is at z = -10 and the plane 5 in front, hence z = -5. The half height of 5 is the
    // camera's default, as the test does not set it, and the 2:1 screen makes the half width 10.
    ExpectNear(view[0], {-10, -5, -5});
    ExpectNear(view[1], {-10, 5, -5});
    ExpectNear(view[2], {10, 5, -5});
    ExpectNear(view[3], {10, -5, -5});
}

// The reference resolution is left at its default, and the factors fit 800 x 600. At 1600 x 600
// the width ratio is 2 and the height ratio 1; halfway between their logarithms is 2 to the power
// 0.5, about 1.414. For expand, a match of 0 would give 2, so the 1 comes from the mode.
TEST_F(RectTransformTest, ScalersFitTheReferenceResolution) {
    struct Case {
        const char* what;
        Vector2 screen;
        ScreenMatchMode mode;
        float match;
        float factor;
    } cases[] = {
        {"twice the width", {1600, 1200}, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {"by height", {800, 1200}, ScreenMatchMode::MatchWidthOrHeight, 1, 2},
        {"halfway in log space", {1600, 600}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
        {"expand takes the smaller", {1600, 600}, ScreenMatchMode::Expand, 0, 1},
        {"shrink takes the larger", {1600, 600}, ScreenMatchMode::Shrink, 0, 2},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scaler->SetScreenMatchMode(c.mode);
        scaler->SetMatchWidthOrHeight(c.match);
        Screen::SetResolution(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Canvas::ForceUpdateCanvases();
        EXPECT_NEAR(canvas->ScaleFactor(), c.factor, 1e-4f);
        // The canvas measures the screen in scaled units: 1600 x 600 at 1.414 is about 1131 x 424.
        const Vector2 size = canvas->GetRectTransform()->GetRect().Size();
        EXPECT_NEAR(size.x, c.screen.x / c.factor, 1e-2f);
        EXPECT_NEAR(size.y, c.screen.y / c.factor, 1e-2f);
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0u);
}

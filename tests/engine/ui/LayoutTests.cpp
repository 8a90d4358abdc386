#include "UIFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// The child's rectangle in its parent's space (the parent's pivot at the origin).
Rect InParent(GameObject* child) {
    auto* rect = child->GetComponent<RectTransform>();
    const Vector3 p = child->GetTransform()->LocalPosition();
    const Rect r = rect->GetRect();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}

GameObject* Sized(GameObject* parent, const char* name, float width, float height, float flexible = -1) {
    GameObject* child = GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    RectTransform::Of(child);
    auto* element = child->AddComponent<LayoutElement>();
    element->SetPreferredWidth(width);
    element->SetPreferredHeight(height);
    element->SetFlexibleWidth(flexible);
    return child;
}

} // namespace

using LayoutTest = UIFixture;

TEST_F(LayoutTest, GroupsPlaceChildrenWithPaddingAndSpacing) {
    Canvas* canvas = MakeCanvas();
    // A 200 x 100 row, pivot at its centre: its rect runs from (-100, -50).
    GameObject* row = Element(canvas->GetGameObject(), "Row", {0, 0, 200, 100});
    row->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 5, 8, 4});
    group->SetSpacing(6);
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    GameObject* a = Sized(row, "A", 30, 20);
    GameObject* b = Sized(row, "B", 40, 200); // taller than the row: clamped to the inner height
    GameObject* c = Sized(row, "C", 20, 10);
    GameObject* hidden = Sized(row, "Hidden", 50, 50);
    hidden->SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(InParent(a), Rect(-90, 50 - 8 - 20, 30, 20));
    EXPECT_EQ(InParent(b), Rect(-90 + 36, -50 + 4, 40, 88));
    EXPECT_EQ(InParent(c), Rect(-90 + 82, 50 - 8 - 10, 20, 10));
    EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 30 + 6 + 40 + 6 + 20 + 5);

    // Centred alignment moves the run; flexible children share the room that is left.
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    Canvas::ForceUpdateCanvases();
    const float start = -100 + 10 + (200 - 117) * 0.5f;
    EXPECT_FLOAT_EQ(InParent(a).x, start);
    EXPECT_FLOAT_EQ(InParent(a).y, -50 + 4 + (88 - 20) * 0.5f);
    c->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(InParent(c).width, 20 + (200 - 117));
    EXPECT_FLOAT_EQ(InParent(c).XMax(), 100 - 5);

    // An ignored child keeps its own rectangle.
    hidden->SetActive(true);
    hidden->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    const Rect before = InParent(hidden);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(InParent(hidden), before);
}

TEST_F(LayoutTest, AColumnWithASizeFitterGrowsToItsChildren) {
    Canvas* canvas = MakeCanvas();
    GameObject* column = Element(canvas->GetGameObject(), "Column", {0, 0, 10, 10});
    column->GetComponent<RectTransform>()->SetPivot({0, 1});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({2, 2, 3, 3});
    group->SetSpacing(4);
    auto* fitter = column->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    GameObject* a = Sized(column, "A", 50, 10);
    GameObject* b = Sized(column, "B", 80, 20);
    Canvas::ForceUpdateCanvases();
    const Rect r = column->GetComponent<RectTransform>()->GetRect();
    EXPECT_EQ(r.Size(), Vector2(2 + 80 + 2, 3 + 10 + 4 + 20 + 3));
    // Top to bottom from the pivot at the top left; force-expanded to the inner width.
    EXPECT_EQ(InParent(a), Rect(2, -3 - 10, 80, 10));
    EXPECT_EQ(InParent(b), Rect(2, -3 - 10 - 4 - 20, 80, 20));

    // A layout element wins over the others by priority, the larger value among equals.
    auto* image = b->AddComponent<Image>();
    (void)image;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*b->GetComponent<RectTransform>()), 80);
    b->GetComponent<LayoutElement>()->SetPreferredWidth(-1);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*b->GetComponent<RectTransform>()), 0);
}

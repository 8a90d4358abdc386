/*
 * Gathers the children a layout group arranges and gives derived groups the tools to report sizes
 * and place those children. CalculateLayoutInputHorizontal fills the child list, which the later
 * steps of the same pass rely on. Derived groups store their totals per axis with
 * SetLayoutInputForAxis, then position children through GetStartOffset and SetChildAlongAxis. Axis
 * 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void LayoutGroup::Awake() {
    RectTransform::Of(GetGameObject());
}

// Rebuilds the list from scratch, so children that were added, removed or switched off since the
// last pass are picked up here. The vertical step must not run before it, or it would work with
// the old list.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren.clear();
    for (Transform* child : GetTransform()->Children()) {
        GameObject* object = child->GetGameObject();
        if (!object->ActiveInHierarchy()) continue;
        auto* rect = object->GetComponent<RectTransform>();
        if (!rect) continue;
        bool ignored = false;
        for (const auto& component : object->Components()) {
            auto* ignorer = dynamic_cast<ILayoutIgnorer*>(component.get());
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // One ignoring component is enough to leave the child out. A disabled behaviour has no
            // say, while a component that is not a Behaviour always has one.
            if (ignorer && (!behaviour || behaviour->IsActiveAndEnabled()) && ignorer->IgnoreLayout()) ignored = true;
        }
        if (!ignored) m_RectChildren.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_TotalMin[axis] = totalMin;
    m_TotalPreferred[axis] = totalPreferred;
    m_TotalFlexible[axis] = totalFlexible;
}

float LayoutGroup::RectSize(int axis) const {
    const auto* rect = GetGameObject()->GetComponent<RectTransform>();
    if (!rect) return 0.0f;
    const Rect r = rect->GetRect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalAlignment(m_ChildAlignment) : VerticalAlignment(m_ChildAlignment);
}

// In a width of 100 with 10 of padding on each side and 50 required, the surplus is 30; an
// alignment of 0.5 starts the children at 10 + 15 = 25. When the children need more than there is,
// the surplus is negative and any alignment above 0 moves the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_Padding.Horizontal() : m_Padding.Vertical());
    const float surplus = RectSize(axis) - required;
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
    const float size = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
    SetChildAlongAxis(child, axis, position, size);
}

// Vertical positions count from the top edge, so a larger position lies further down.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransformEdge::Left : RectTransformEdge::Top, position, size);
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::TextAnchor, "Engine.UI.TextAnchor") {
    type.Value("UpperLeft", Self::UpperLeft)
        .Value("UpperCenter", Self::UpperCenter)
        .Value("UpperRight", Self::UpperRight)
        .Value("MiddleLeft", Self::MiddleLeft)
        .Value("MiddleCenter", Self::MiddleCenter)
        .Value("MiddleRight", Self::MiddleRight)
        .Value("LowerLeft", Self::LowerLeft)
        .Value("LowerCenter", Self::LowerCenter)
        .Value("LowerRight", Self::LowerRight);
}

ENGINE_TYPE(Engine::UI::RectOffset, "Engine.UI.RectOffset") {
    type.Field("left", &Self::left)
        .Field("right", &Self::right)
        .Field("top", &Self::top)
        .Field("bottom", &Self::bottom);
}

// The child list and the totals are not registered, as each layout pass computes them anew.
ENGINE_TYPE(Engine::UI::LayoutGroup, "Engine.UI.LayoutGroup") {
    type.Base<Engine::Behaviour>()
        .Abstract()
        .Field("m_Padding", &Self::m_Padding)
        .Field("m_ChildAlignment", &Self::m_ChildAlignment);
}

/*
 * Answers what size one object wants by asking the layout elements among its components. The three
 * public queries pick a getter for the axis and leave the choice between elements to Property.
 * Nothing is cached, so the answers are as fresh as the elements' last Calculate calls.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Engine::UI {

namespace {

// An element of priority 0 that wants 64 beside one of priority 1 that says -1 gives 64, since the
// negative value is skipped before its priority is looked at. If the second says 120, the result
// is 120.
template <class Read> float Property(const RectTransform& rect, Read&& read) {
    float value = 0.0f;
    int priority = -2147483647;
    for (const auto& component : rect.GetGameObject()->Components()) {
        auto* element = dynamic_cast<ILayoutElement*>(component.get());
        if (!element) continue;
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->IsActiveAndEnabled())
            continue;
        const float v = read(*element);
        if (v < 0.0f) continue;
        const int p = element->LayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                                      : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // A minimum of 50 with a preferred size of 30 gives 50, even when the two come from different
    // elements.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

} // namespace Engine::UI

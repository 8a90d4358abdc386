/*
 * Forwards each layout pass to the shared base routines, with axis 0 for the horizontal passes and
 * 1 for the vertical ones; the constant true marks the group as vertical in both.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

namespace Engine::UI {

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}

void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}

void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::VerticalLayoutGroup, "Engine.UI.VerticalLayoutGroup") {
    type.Base<Engine::UI::HorizontalOrVerticalLayoutGroup>();
}

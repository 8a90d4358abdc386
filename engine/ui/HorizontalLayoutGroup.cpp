/*
 * Lays children out in a row by calling the shared base routines with isVertical false, so axis 0
 * runs along the row and axis 1 across it.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

namespace Engine::UI {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    // Across the row the tallest child decides, not the sum.
    CalcAlongAxis(1, false);
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}

void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::HorizontalLayoutGroup, "Engine.UI.HorizontalLayoutGroup") {
    type.Base<Engine::UI::HorizontalOrVerticalLayoutGroup>();
}

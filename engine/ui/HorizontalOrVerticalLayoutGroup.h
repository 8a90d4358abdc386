#pragma once

#include "engine/data/TypeDeclaration.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

// Children in a row or a column with `spacing` between them. Along the row each child gets its minimum,
// then up to its preferred size as room allows, then a share of what is left by its flexible size;
// across it the child fills the inner height (up to its preferred size unless flexible). A child whose
// size is not controlled keeps its own size and is only placed. Force-expand makes every child at least
// flexible 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    ENGINE_TYPE_ACCESS(HorizontalOrVerticalLayoutGroup);

public:
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    bool ChildForceExpandWidth() const { return m_ChildForceExpandWidth; }
    void SetChildForceExpandWidth(bool value) { m_ChildForceExpandWidth = value; }
    bool ChildForceExpandHeight() const { return m_ChildForceExpandHeight; }
    void SetChildForceExpandHeight(bool value) { m_ChildForceExpandHeight = value; }
    bool ChildControlWidth() const { return m_ChildControlWidth; }
    void SetChildControlWidth(bool value) { m_ChildControlWidth = value; }
    bool ChildControlHeight() const { return m_ChildControlHeight; }
    void SetChildControlHeight(bool value) { m_ChildControlHeight = value; }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float m_Spacing = 0.0f;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;

private:
    void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

} // namespace Engine::UI

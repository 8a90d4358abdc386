#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace Engine::UI {

class RectTransform;

// Places its active children that have a RectTransform and do not ignore layout, inside its rectangle
// less the padding; the alignment places them when they do not fill it. It reports the sizes it needs as
// a layout element of priority 0.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
    ENGINE_TYPE_ACCESS(LayoutGroup);

public:
    RectOffset Padding() const { return m_Padding; }
    void SetPadding(const RectOffset& padding) { m_Padding = padding; }
    TextAnchor ChildAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment) { m_ChildAlignment = alignment; }

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return m_TotalMin[0]; }
    float PreferredWidth() const override { return m_TotalPreferred[0]; }
    float FlexibleWidth() const override { return m_TotalFlexible[0]; }
    float MinHeight() const override { return m_TotalMin[1]; }
    float PreferredHeight() const override { return m_TotalPreferred[1]; }
    float FlexibleHeight() const override { return m_TotalFlexible[1]; }
    int LayoutPriority() const override { return 0; }

    const std::vector<RectTransform*>& RectChildren() const { return m_RectChildren; }

protected:
    void Awake() override;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where the children start along the axis when they need `requiredSpaceWithoutPadding`.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    float GetTotalPreferredSize(int axis) const { return m_TotalPreferred[axis]; }
    float GetTotalMinSize(int axis) const { return m_TotalMin[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_TotalFlexible[axis]; }
    float RectSize(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> m_RectChildren;
    float m_TotalMin[2] = {0, 0};
    float m_TotalPreferred[2] = {0, 0};
    float m_TotalFlexible[2] = {0, 0};
};

} // namespace Engine::UI

/*
 * Holds layout values set from outside and hands them back unchanged through the layout element
 * and ignorer interfaces. Nothing is computed, so the getters are valid at any time, before or
 * after the Calculate calls.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"

namespace Engine::UI {

// Authored layout sizes for its object, overriding the graphics' own (priority 1). -1 leaves a size to
// the others.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
    ENGINE_TYPE_ACCESS(LayoutElement);

public:
    // Empty because the sizes are stored, not derived from children or content.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return m_MinWidth; }
    float PreferredWidth() const override { return m_PreferredWidth; }
    float FlexibleWidth() const override { return m_FlexibleWidth; }
    float MinHeight() const override { return m_MinHeight; }
    float PreferredHeight() const override { return m_PreferredHeight; }
    float FlexibleHeight() const override { return m_FlexibleHeight; }
    int LayoutPriority() const override { return m_LayoutPriority; }
    bool IgnoreLayout() const override { return m_IgnoreLayout; }

    // The setters only store the value and start no layout; it counts when a layout next reads it.
    // A negative size withdraws the opinion.
    void SetMinWidth(float value) { m_MinWidth = value; }
    void SetPreferredWidth(float value) { m_PreferredWidth = value; }
    void SetFlexibleWidth(float value) { m_FlexibleWidth = value; }
    void SetMinHeight(float value) { m_MinHeight = value; }
    void SetPreferredHeight(float value) { m_PreferredHeight = value; }
    void SetFlexibleHeight(float value) { m_FlexibleHeight = value; }
    void SetLayoutPriority(int value) { m_LayoutPriority = value; }
    void SetIgnoreLayout(bool value) { m_IgnoreLayout = value; }

private:
    bool m_IgnoreLayout = false;
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
    // One above the 0 that Image and LayoutGroup report, so a size given here wins over theirs on
    // the same object.
    int m_LayoutPriority = 1;
};

} // namespace Engine::UI

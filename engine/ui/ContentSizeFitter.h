/*
 * Declares a behaviour that acts as a layout controller for its own rectangle, with an independent
 * fit mode for width and height.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/FitMode.h"
#include "engine/ui/ILayoutController.h"

namespace Engine::UI {

// Sizes its own rectangle to the minimum or preferred size its layout elements report, per axis.
class ContentSizeFitter : public Behaviour, public ILayoutController {
    ENGINE_TYPE_ACCESS(ContentSizeFitter);

public:
    FitMode HorizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode mode) { m_HorizontalFit = mode; }
    FitMode VerticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode mode) { m_VerticalFit = mode; }

    void SetLayoutHorizontal() override { HandleAxis(0); }
    void SetLayoutVertical() override { HandleAxis(1); }
    bool ControlsSelf() const override { return true; }

protected:
    void Awake() override;

private:
    // Axis 0 is horizontal and uses m_HorizontalFit; 1 is vertical and uses m_VerticalFit.
    void HandleAxis(int axis);

    // Both start unconstrained, so a newly added fitter changes nothing until a mode is set.
    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

} // namespace Engine::UI

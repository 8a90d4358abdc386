/*
 * Resizes a rectangle to its content, one axis per call. Both layout setters of the class end in
 * HandleAxis, which picks the fit mode, asks LayoutUtility for the size and writes it back to the
 * same rectangle.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void ContentSizeFitter::Awake() {
    RectTransform::Of(GetGameObject());
}

void ContentSizeFitter::HandleAxis(int axis) {
    const FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    // Returning before the rectangle is touched keeps a size set by hand or by another controller.
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rect = RectTransform::Of(GetGameObject());
    // Only MinSize and PreferredSize get this far.
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransformAxis::Horizontal : RectTransformAxis::Vertical, size);
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::FitMode, "Engine.UI.ContentSizeFitter.FitMode") {
    type.Value("Unconstrained", Self::Unconstrained)
        .Value("MinSize", Self::MinSize)
        .Value("PreferredSize", Self::PreferredSize);
}

ENGINE_TYPE(Engine::UI::ContentSizeFitter, "Engine.UI.ContentSizeFitter") {
    type.Base<Engine::Behaviour>()
        .Field("m_HorizontalFit", &Self::m_HorizontalFit)
        .Field("m_VerticalFit", &Self::m_VerticalFit);
}

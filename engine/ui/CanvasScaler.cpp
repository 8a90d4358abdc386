/*
 * Computes how many pixels one canvas unit takes and pushes the result into the canvas on the same
 * object. Handle reads the canvas's pixel area, passes its size to ComputeScaleFactor and stores
 * the factor if it is usable. Nested canvases are left untouched, and world-space ones only
 * receive the reference pixels per unit.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float CanvasScaler::ComputeScaleFactor(const Vector2& screenSize) const {
    if (m_UiScaleMode == CanvasScaleMode::ConstantPixelSize) return m_ScaleFactor;
    // Written as negated comparisons so that a NaN side is rejected too; this also keeps the
    // divisions and logarithms below on positive numbers.
    if (!(m_ReferenceResolution.x > 0.0f) || !(m_ReferenceResolution.y > 0.0f) || !(screenSize.x > 0.0f) ||
        !(screenSize.y > 0.0f)) {
        Log::Error("CanvasScaler: the reference resolution and the screen need positive sides; using 1.", this);
        return 1.0f;
    }
    const float byWidth = screenSize.x / m_ReferenceResolution.x;
    const float byHeight = screenSize.y / m_ReferenceResolution.y;
    switch (m_ScreenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return std::max(byWidth, byHeight);
        default: {
            const float match = Mathf::Clamp01(m_MatchWidthOrHeight);
            // Mixing logarithms makes doubling and halving cancel: factors 2 and 0.5 with match
            // 0.5 give logs 1 and -1, mean 0, and so a factor of 1, where a plain average would
            // give 1.25.
            const float log = Mathf::Lerp(std::log2(byWidth), std::log2(byHeight), match);
            return std::pow(2.0f, log);
        }
    }
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetGameObject()->GetComponent<Canvas>();
    if (!canvas || !canvas->IsRootCanvas()) return;
    canvas->SetReferencePixelsPerUnit(m_ReferencePixelsPerUnit);
    if (canvas->RenderMode() == CanvasRenderMode::WorldSpace) return;
    const Rect pixels = canvas->PixelRect();
    const float factor = ComputeScaleFactor(pixels.Size());
    // A zero, negative or non-finite factor leaves the canvas with the one it had.
    if (factor > 0.0f && std::isfinite(factor)) canvas->SetScaleFactor(factor);
}

} // namespace Engine::UI

ENGINE_TYPE(Engine::UI::CanvasScaleMode, "Engine.UI.CanvasScaler.ScaleMode") {
    type.Value("ConstantPixelSize", Self::ConstantPixelSize).Value("ScaleWithScreenSize", Self::ScaleWithScreenSize);
}

ENGINE_TYPE(Engine::UI::ScreenMatchMode, "Engine.UI.CanvasScaler.ScreenMatchMode") {
    type.Value("MatchWidthOrHeight", Self::MatchWidthOrHeight)
        .Value("Expand", Self::Expand)
        .Value("Shrink", Self::Shrink);
}

ENGINE_TYPE(Engine::UI::CanvasScaler, "Engine.UI.CanvasScaler") {
    type.Base<Engine::Behaviour>()
        .Field("m_UiScaleMode", &Self::m_UiScaleMode)
        .Field("m_ScaleFactor", &Self::m_ScaleFactor)
        .Field("m_ReferencePixelsPerUnit", &Self::m_ReferencePixelsPerUnit)
        .Field("m_ReferenceResolution", &Self::m_ReferenceResolution)
        .Field("m_ScreenMatchMode", &Self::m_ScreenMatchMode)
        .Field("m_MatchWidthOrHeight", &Self::m_MatchWidthOrHeight);
}

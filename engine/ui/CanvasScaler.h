#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/CanvasScaleMode.h"
#include "engine/ui/ScreenMatchMode.h"

namespace Engine::UI {

// Sets the scale factor of the root screen-space canvas on its object at every UI update.
// ConstantPixelSize: scaleFactor as given. ScaleWithScreenSize: the factor that maps the reference
// resolution onto the screen, by width, height or (matchWidthOrHeight 0..1) a mix of both in log space;
// Expand takes the smaller of the two, Shrink the larger.
class CanvasScaler : public Behaviour {
    ENGINE_TYPE_ACCESS(CanvasScaler);

public:
    CanvasScaleMode UiScaleMode() const { return m_UiScaleMode; }
    void SetUiScaleMode(CanvasScaleMode mode) { m_UiScaleMode = mode; }
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float factor) { m_ScaleFactor = factor; }
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }
    Vector2 ReferenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(const Vector2& resolution) { m_ReferenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return m_ScreenMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_ScreenMatchMode = mode; }
    float MatchWidthOrHeight() const { return m_MatchWidthOrHeight; }
    void SetMatchWidthOrHeight(float value) { m_MatchWidthOrHeight = value; }

    // The factor for a screen of that size.
    float ComputeScaleFactor(const Vector2& screenSize) const;
    // Applies the factor and reference pixels per unit to the canvas on this object.
    void Handle();

private:
    CanvasScaleMode m_UiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
    Vector2 m_ReferenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0.0f;
};

} // namespace Engine::UI

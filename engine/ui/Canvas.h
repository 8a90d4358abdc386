#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Rect.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/ui/CanvasRenderMode.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {

class RectTransform;

// The root of a tree of canvas elements, drawn by the UI after the cameras it belongs to.
//
// Screen space overlay: its rectangle is the screen divided by the scale factor and one unit is
// scaleFactor pixels; it is drawn over everything after all cameras. Screen space camera: the same
// rectangle placed planeDistance in front of its camera, filling its view, drawn after that camera (as an
// overlay when the camera is missing). World space: placed like any object, drawn after each camera that
// shows its layer. A canvas below another is nested: it takes the root's mode, camera and scale, its
// pixel-perfect flag unless overridePixelPerfect, and its sorting order unless overrideSorting (a nested
// canvas with overrideSorting is drawn and hit on its own, by its order).
class Canvas : public Behaviour {
    ENGINE_TYPE_ACCESS(Canvas);

public:
    CanvasRenderMode RenderMode() const;
    void SetRenderMode(CanvasRenderMode mode) { m_RenderMode = mode; }
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return m_PlaneDistance; }
    void SetPlaneDistance(float distance) { m_PlaneDistance = distance; }
    bool PixelPerfect() const;
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    bool OverridePixelPerfect() const { return m_OverridePixelPerfect; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }
    int SortingOrder() const;
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // Pixels per canvas unit of a screen-space canvas; CanvasScaler sets it.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value; }

    bool IsRootCanvas() const;
    Canvas* RootCanvas() const;
    // The canvas whose order this one is drawn and hit by: itself when root or overriding sorting.
    Canvas* SortingCanvas() const;
    // The mode in effect: a camera canvas without a camera is an overlay.
    CanvasRenderMode EffectiveRenderMode() const;
    // The camera that sees it for events: none for overlays, the main camera for a world canvas without one.
    Camera* EventCamera() const;
    // The screen area it covers in pixels (the camera's pixel rect for camera canvases).
    Rect PixelRect() const;
    RectTransform* GetRectTransform() const;

    // Runs the UI update now: scalers, root placement, layout, rectangles and dirty graphics.
    static void ForceUpdateCanvases();
    // Places a root screen-space canvas over the screen or in front of its camera.
    void UpdateRootPlacement();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode m_RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_Camera;
    float m_PlaneDistance = 100.0f;
    bool m_PixelPerfect = false;
    bool m_OverridePixelPerfect = false;
    bool m_OverrideSorting = false;
    int m_SortingOrder = 0;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

} // namespace Engine::UI

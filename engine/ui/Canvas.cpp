/*
 * Works out the settings that apply to a canvas from the active canvases above it, and fits a root
 * canvas to the screen or to its camera's view. Render mode, camera and scale factor come from the
 * root; sorting and pixel snapping can be overridden lower down. These lookups walk the transform
 * parents again on each call, so a change in the hierarchy shows at once. Enabling and disabling
 * add and remove the canvas at the UISubsystem.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISubsystem.h"

#include <cmath>

namespace Engine::UI {

namespace {

// The search starts at the parent transform, so canvases on the same object don't count. Disabled
// canvases are passed over, which makes a nested canvas a root while every canvas above it is off.
Canvas* ParentCanvas(const Canvas* canvas) {
    Transform* transform = canvas->GetTransform();
    for (Transform* t = transform ? transform->Parent() : nullptr; t; t = t->Parent())
        for (Canvas* c : t->GetGameObject()->GetComponents<Canvas>())
            if (c->IsActiveAndEnabled()) return c;
    return nullptr;
}

} // namespace

void Canvas::Awake() {
    RectTransform::Of(GetGameObject());
}

void Canvas::OnEnable() {
    UISubsystem::Current().AddCanvas(this);
}

void Canvas::OnDisable() {
    UISubsystem::Current().RemoveCanvas(this);
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas(this) == nullptr;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* canvas = this;
    while (Canvas* parent = ParentCanvas(canvas))
        canvas = parent;
    return const_cast<Canvas*>(canvas);
}

// Climbs to the nearest canvas that overrides sorting, starting with this one, or ends at the root
// when none does. The else belongs to the inner if.
Canvas* Canvas::SortingCanvas() const {
    const Canvas* canvas = this;
    while (!canvas->m_OverrideSorting)
        if (Canvas* parent = ParentCanvas(canvas))
            canvas = parent;
        else
            break;
    return const_cast<Canvas*>(canvas);
}

CanvasRenderMode Canvas::RenderMode() const {
    const Canvas* root = RootCanvas();
    // The root's own RootCanvas is itself, so the call on it reads the field and the recursion
    // ends after one step. WorldCamera and ScaleFactor rely on the same.
    return root == this ? m_RenderMode : root->RenderMode();
}

// Camera mode without a camera counts as overlay. Code that sees ScreenSpaceCamera from here, such
// as PixelRect and UpdateRootPlacement, can therefore use WorldCamera without a null check.
CanvasRenderMode Canvas::EffectiveRenderMode() const {
    const CanvasRenderMode mode = RenderMode();
    if (mode == CanvasRenderMode::ScreenSpaceCamera && !WorldCamera()) return CanvasRenderMode::ScreenSpaceOverlay;
    return mode;
}

Camera* Canvas::WorldCamera() const {
    const Canvas* root = RootCanvas();
    return root == this ? m_Camera.Get() : root->WorldCamera();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_Camera = camera;
}

// Null in overlay mode, so callers must expect it. A world-space canvas without its own camera
// falls back to the main one.
Camera* Canvas::EventCamera() const {
    switch (EffectiveRenderMode()) {
        case CanvasRenderMode::ScreenSpaceOverlay:
            return nullptr;
        case CanvasRenderMode::ScreenSpaceCamera:
            return WorldCamera();
        default:
            return WorldCamera() ? WorldCamera() : Camera::Main();
    }
}

bool Canvas::PixelPerfect() const {
    if (m_OverridePixelPerfect || IsRootCanvas()) return m_PixelPerfect;
    // The parent exists here, since IsRootCanvas has just found one.
    return ParentCanvas(this)->PixelPerfect();
}

int Canvas::SortingOrder() const {
    const Canvas* sorting = SortingCanvas();
    return sorting == this ? m_SortingOrder : sorting->SortingOrder();
}

float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    return root == this ? m_ScaleFactor : root->ScaleFactor();
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated comparison so that NaN fails too; infinity is caught by the second
    // test. Zero must be kept out because UpdateRootPlacement divides by the factor.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Error("Canvas: a scale factor must be a positive number; kept " + std::to_string(m_ScaleFactor) + ".",
                   this);
        return;
    }
    m_ScaleFactor = factor;
}

RectTransform* Canvas::GetRectTransform() const {
    return GetGameObject()->GetComponent<RectTransform>();
}

Rect Canvas::PixelRect() const {
    if (EffectiveRenderMode() == CanvasRenderMode::ScreenSpaceCamera) return WorldCamera()->PixelRect();
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

void Canvas::ForceUpdateCanvases() {
    UISubsystem::Current().UpdateCanvases();
}

// Writes the rectangle and transform of a root canvas from the current screen or camera. Nested
// and world-space canvases keep the placement they have.
void Canvas::UpdateRootPlacement() {
    if (!IsRootCanvas()) return;
    const CanvasRenderMode mode = EffectiveRenderMode();
    if (mode == CanvasRenderMode::WorldSpace) return;
    RectTransform* rect = RectTransform::Of(GetGameObject());
    const Rect pixels = PixelRect();
    const float scale = m_ScaleFactor;
    rect->SetAnchorMin(Vector2());
    rect->SetAnchorMax(Vector2());
    rect->SetPivot(Vector2(0.5f, 0.5f));
    // The size is divided by the scale that the transform later multiplies back in: 1920x1080
    // pixels at scale 2 give a size of 960x540.
    rect->SetSizeDelta(Vector2(pixels.width / scale, pixels.height / scale));
    Transform* transform = GetTransform();
    if (mode == CanvasRenderMode::ScreenSpaceOverlay) {
        // One world unit is one pixel in overlay mode. The pivot is the centre, so the position is
        // the middle of the screen, (960, 540) for 1920x1080.
        transform->SetPosition(Vector3(pixels.width * 0.5f, pixels.height * 0.5f, 0.0f));
        transform->SetRotation(Quaternion::Identity());
        transform->SetLocalScale(Vector3(scale, scale, scale));
    } else {
        const Camera* camera = WorldCamera();
        const Transform* eye = camera->GetTransform();
        const float distance = m_PlaneDistance;
        // World units per pixel in the plane at that distance.
        const float viewHeight = camera->Orthographic()
                                     ? 2.0f * camera->OrthographicSize()
                                     : 2.0f * distance * std::tan(camera->FieldOfView() * 0.5f * Mathf::Deg2Rad);
        // With a 90 degree field of view and distance 100 the view is 2 * 100 * tan(45°) = 200
        // units high, so 1000 pixels give 0.2 units each. A height of zero uses 1 to avoid the
        // division.
        const float perPixel = pixels.height > 0.0f ? viewHeight / pixels.height : 1.0f;
        transform->SetPosition(eye->Position() + eye->Forward() * distance);
        transform->SetRotation(eye->Rotation());
        // The canvas size was divided by the scale, so this product makes its height cover the
        // view height exactly at the plane distance.
        const float s = perPixel * scale;
        transform->SetLocalScale(Vector3(s, s, s));
    }
    rect->SyncPlacement();
}

} // namespace Engine::UI

// The registered name differs from the C++ name CanvasRenderMode, so a lookup by name has to use
// the string given here.
ENGINE_TYPE(Engine::UI::CanvasRenderMode, "Engine.UI.RenderMode") {
    type.Value("ScreenSpaceOverlay", Self::ScreenSpaceOverlay)
        .Value("ScreenSpaceCamera", Self::ScreenSpaceCamera)
        .Value("WorldSpace", Self::WorldSpace);
}

ENGINE_TYPE(Engine::UI::Canvas, "Engine.UI.Canvas") {
    type.Base<Engine::Behaviour>()
        .Field("m_RenderMode", &Self::m_RenderMode)
        .Field("m_Camera", &Self::m_Camera)
        .Field("m_PlaneDistance", &Self::m_PlaneDistance)
        .Field("m_PixelPerfect", &Self::m_PixelPerfect)
        .Field("m_OverridePixelPerfect", &Self::m_OverridePixelPerfect)
        .Field("m_OverrideSorting", &Self::m_OverrideSorting)
        .Field("m_SortingOrder", &Self::m_SortingOrder)
        .Field("m_ReferencePixelsPerUnit", &Self::m_ReferencePixelsPerUnit);
}

/*
 * Fits an orthographic camera to a design rectangle and reports the area that camera shows. Apply
 * configures the camera from the public fields, centres it on the rectangle and, when locked, puts
 * the camera's mask and the object tree on one layer. CalculateBounds reads the half-height back
 * from the camera, so a changed Size.y shows fully in its result after Apply has run.
 */
#include "src/layout/Artboard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/input/Screen.h"

#include <algorithm>

ENGINE_TYPE(PelkLayout::Artboard, "PelkLayout.Artboard") {
    type.Base<PelkLayout::LayoutComponent>()
        .Field("BackgroundColor", &Self::BackgroundColor)
        .Field("BackgroundOpaque", &Self::BackgroundOpaque)
        .Field("CameraDepth", &Self::CameraDepth)
        .Field("Layer", &Self::Layer)
        .Field("LockToLayer", &Self::LockToLayer)
        .Field("Size", &Self::Size)
        .Field("m_Camera", &Self::m_Camera);
}

namespace PelkLayout {

namespace {
// An inactive child is skipped together with everything below it, so such a branch keeps its
// layers.
void SetLayerRecursively(Engine::Transform* transform, int layer) {
    transform->GetGameObject()->SetLayer(layer);
    for (Engine::Transform* child : transform->Children()) {
        if (child->GetGameObject()->ActiveInHierarchy()) SetLayerRecursively(child, layer);
    }
}
} // namespace

Engine::Camera* Artboard::Camera() {
    if (Engine::Camera* cached = m_Camera.Get()) return cached;
    Engine::Camera* camera = GetComponentInChildren<Engine::Camera>(true);
    if (!camera) {
        Engine::GameObject* object = Engine::GameObject::Create("Camera");
        object->GetTransform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        object->GetTransform()->SetParent(GetTransform(), true);
        camera = object->AddComponent<Engine::Camera>();
        camera->SetNearClipPlane(1.0f);
    }
    m_Camera = camera;
    return camera;
}

Engine::Bounds Artboard::CalculateBounds(bool useCameraAspect) {
    const Engine::Vector3 p = GetTransform()->Position();
    Engine::Camera* camera = Camera();
    const float s = camera->OrthographicSize();
    // The position is the top-left corner: for a 1136 x 640 design at the origin, s is 320 after
    // Apply and the centre is (568, -320).
    const Engine::Vector3 center(p.x + s * Aspect(), p.y - s, p.z);
    float a = Aspect();
    if (useCameraAspect) {
        const float cameraAspect = camera->Aspect();
        if (Engine::Screen::AutorotateToLandscapeLeft() || Engine::Screen::AutorotateToLandscapeRight()) {
            // The larger of the ratio and its inverse is at least 1, so the width is a landscape
            // one even while the camera reports a portrait ratio: 0.5 becomes 2.
            a = std::max(cameraAspect, 1.0f / cameraAspect);
        } else if (Engine::Screen::AutorotateToPortrait() || Engine::Screen::AutorotateToPortraitUpsideDown()) {
            a = std::min(cameraAspect, 1.0f / cameraAspect);
        } else {
            a = cameraAspect;
            Engine::Log::Warning(InvalidRotationWarning, this);
        }
    }
    // The centre stays that of the design, so another aspect changes both sides equally: in the
    // 1136 x 640 case, a = 2 gives a width of 1280 and x runs from -72 to 1208.
    return Engine::Bounds(center, Engine::Vector3(2.0f * s * a, 2.0f * s, 0.0f));
}

int Artboard::LockedLayer() const {
    // C++ remainders keep the sign of the dividend, hence the second step: -1 stays -1, then
    // becomes 31, while 33 gives 1.
    return ((Layer % 32) + 32) % 32;
}

void Artboard::Apply() {
    Engine::Camera* camera = Camera();
    camera->SetBackgroundColor(Engine::Color(BackgroundColor));
    camera->SetClearFlags(BackgroundOpaque ? Engine::CameraClearFlags::SolidColor : Engine::CameraClearFlags::Depth);
    camera->SetDepth(static_cast<float>(CameraDepth));
    camera->SetOrthographic(true);
    // Half the design height. It has to be set before Bounds() below, which reads it for the
    // centre.
    camera->SetOrthographicSize(Size.y / 2.0f);
    const Engine::Vector3 center = Bounds().center;
    Engine::Transform* cameraTransform = camera->GetTransform();
    const Engine::Vector3 position = cameraTransform->Position();
    // Only x and y follow the rectangle; the camera keeps its own depth.
    cameraTransform->SetPosition(Engine::Vector3(center.x, center.y, position.z));
    if (LockToLayer) {
        const int layer = LockedLayer();
        camera->SetCullingMask(1u << layer);
        SetLayerRecursively(GetTransform(), layer);
    }
}

void Artboard::Reset() {
    const Artboard initial;
    LayoutComponent::Reset();
    BackgroundColor = initial.BackgroundColor;
    BackgroundOpaque = initial.BackgroundOpaque;
    CameraDepth = initial.CameraDepth;
    Layer = initial.Layer;
    LockToLayer = initial.LockToLayer;
    Size = initial.Size;
}

} // namespace PelkLayout

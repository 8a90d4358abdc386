/*
 * Turns a camera's settings into matrices and converts points between world, viewport and screen;
 * drawing and the list of enabled cameras belong to RenderSubsystem. A world point passes through
 * the camera and projection matrices to the viewport, then through PixelRect to pixels. The way
 * back inverts the same matrices, so it follows a custom projection too. Nothing is cached: each
 * call works from the current transform, settings and target size.
 */
#include "engine/render/Camera.h"
#include "engine/data/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSubsystem.h"

namespace Engine {

// Members are listed by hand, so a new field must be added here or copies will silently get its
// default.
Camera::Camera(const Camera& other)
    : Behaviour(other), m_Orthographic(other.m_Orthographic), m_OrthographicSize(other.m_OrthographicSize),
      m_FieldOfView(other.m_FieldOfView), m_Near(other.m_Near), m_Far(other.m_Far), m_Aspect(other.m_Aspect),
      m_Depth(other.m_Depth), m_CullingMask(other.m_CullingMask), m_ClearFlags(other.m_ClearFlags),
      m_BackgroundColor(other.m_BackgroundColor), m_Rect(other.m_Rect), m_TargetTexture(other.m_TargetTexture),
      m_CustomProjection(other.m_CustomProjection) {}

Camera* Camera::Main() {
    // With several tagged cameras, the first in the subsystem's list wins.
    for (Camera* camera : RenderSubsystem::Current().Cameras())
        if (camera->GetGameObject()->CompareTag("MainCamera")) return camera;
    return nullptr;
}

Camera* Camera::Current() {
    return RenderSubsystem::Current().CurrentCamera();
}

// Returns a copy of the list, so enabling or disabling a camera while walking it does not disturb
// the loop.
std::vector<Camera*> Camera::AllCameras() {
    return RenderSubsystem::Current().Cameras();
}

int Camera::AllCamerasCount() {
    return static_cast<int>(RenderSubsystem::Current().Cameras().size());
}

EventSink<Camera*> Camera::PreRender() {
    return RenderSubsystem::Current().PreRenderEvent();
}

EventSink<Camera*> Camera::PostRender() {
    return RenderSubsystem::Current().PostRenderEvent();
}

void Camera::OnEnable() {
    RenderSubsystem::Current().AddCamera(this);
}

void Camera::OnDisable() {
    RenderSubsystem::Current().RemoveCamera(this);
}

Rect Camera::PixelRect() const {
    float w = 0, h = 0;
    if (m_TargetTexture) {
        w = static_cast<float>(m_TargetTexture->Width());
        h = static_cast<float>(m_TargetTexture->Height());
    } else {
        w = static_cast<float>(Screen::Width());
        h = static_cast<float>(Screen::Height());
    }
    // The edges are clamped, not the size: x -0.5 with width 1 on an 800 pixel target covers 0 to
    // 400.
    const float x0 = Mathf::Clamp01(m_Rect.XMin()) * w;
    const float y0 = Mathf::Clamp01(m_Rect.YMin()) * h;
    const float x1 = Mathf::Clamp01(m_Rect.XMax()) * w;
    const float y1 = Mathf::Clamp01(m_Rect.YMax()) * h;
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

int Camera::PixelWidth() const {
    // Rounded, not cut off: a third of 800 pixels is 267.
    return static_cast<int>(std::round(PixelRect().width));
}

int Camera::PixelHeight() const {
    return static_cast<int>(std::round(PixelRect().height));
}

float Camera::Aspect() const {
    if (m_Aspect) return *m_Aspect;
    const Rect r = PixelRect();
    // An empty rect gives 1 instead of a division by zero.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    // Scale is fixed at one, so scaling the object does not distort the view.
    const Matrix4x4 placement = Matrix4x4::TRS(t->Position(), t->Rotation(), Vector3::One());
    // Flips z after the inverse, because the transform looks along +z and camera space along -z: a
    // point 5 units ahead gets z = -5.
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * placement.Inverse();
}

Matrix4x4 Camera::CameraToWorldMatrix() const {
    return WorldToCameraMatrix().Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // A custom matrix wins outright; aspect, field of view and clip planes are then ignored here.
    if (m_CustomProjection) return *m_CustomProjection;
    const float aspect = Aspect();
    if (m_Orthographic) {
        // The size is half the height: 5 with aspect 2 shows 20 by 10 units.
        const float s = m_OrthographicSize;
        return Matrix4x4::Ortho(-s * aspect, s * aspect, -s, s, m_Near, m_Far);
    }
    return Matrix4x4::Perspective(m_FieldOfView, aspect, m_Near, m_Far);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    // A point in the camera's own plane has w = 0 in perspective; 1 stands in to avoid dividing by
    // zero.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    // Clip -1..1 becomes 0..1, while z is taken from camera space and is negative behind the
    // camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) const {
    const Rect r = PixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) const {
    const Rect r = PixelRect();
    return {r.width != 0.0f ? (position.x - r.x) / r.width : 0.0f,
            r.height != 0.0f ? (position.y - r.y) / r.height : 0.0f, position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    const Matrix4x4 inverse = ProjectionMatrix().Inverse();
    const float nx = position.x * 2.0f - 1.0f;
    const float ny = position.y * 2.0f - 1.0f;
    // Points on the near and far planes under the viewport point, then the one at the wanted depth.
    const Vector3 a = inverse.MultiplyPoint(Vector3(nx, ny, -1.0f));
    const Vector3 b = inverse.MultiplyPoint(Vector3(nx, ny, 1.0f));
    const float dz = b.z - a.z;
    // Camera space looks down -z, so the depth is negated. With planes at 0.3 and 1000, depth 10
    // gives t = -9.7 / -999.7, about 0.0097. Depths outside the planes give t below 0 or above 1,
    // hence the unclamped lerp.
    const float t = dz != 0.0f ? (-position.z - a.z) / dz : 0.0f;
    return CameraToWorldMatrix().MultiplyPoint3x4(Vector3::LerpUnclamped(a, b, t));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// The point's z is ignored: the ray starts at the near distance and heads for the same viewport
// point at the far distance.
Ray Camera::ViewportPointToRay(const Vector3& position) const {
    const Vector3 nearPoint = ViewportToWorldPoint(Vector3(position.x, position.y, m_Near));
    const Vector3 farPoint = ViewportToWorldPoint(Vector3(position.x, position.y, m_Far));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

void Camera::Render() {
    RenderSubsystem::Current().RenderCamera(*this);
}

} // namespace Engine

// Some registered names differ from the members, such as m_NearClipPlane for m_Near. The aspect
// override and custom projection are not registered.
ENGINE_TYPE(Engine::Camera, "Engine.Camera") {
    type.Base<Engine::Behaviour>()
        .Field("m_Orthographic", &Self::m_Orthographic)
        .Field("m_OrthographicSize", &Self::m_OrthographicSize)
        .Field("m_FieldOfView", &Self::m_FieldOfView)
        .Field("m_NearClipPlane", &Self::m_Near)
        .Field("m_FarClipPlane", &Self::m_Far)
        .Field("m_Depth", &Self::m_Depth)
        .Field("m_CullingMask", &Self::m_CullingMask)
        .Field("m_ClearFlags", &Self::m_ClearFlags)
        .Field("m_BackgroundColor", &Self::m_BackgroundColor)
        .Field("m_ViewportRect", &Self::m_Rect)
        .Field("m_TargetTexture", &Self::m_TargetTexture)
        .Method("Render", &Self::Render);
}

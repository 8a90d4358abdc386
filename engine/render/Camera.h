#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventSink.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/CameraClearFlags.h"
#include "engine/render/Ray.h"
#include "engine/render/RenderTexture.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

// A view of the world, drawn every frame while enabled (by depth, lowest first) into its target texture
// or the screen, or once on demand with Render. It looks along its transform's +z with +y up.
//
// Screen points are pixels of the target with the origin at the bottom left, viewport points run 0..1
// over the camera's rect; the z of both is the distance in world units in front of the camera.
class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera& other);

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();
    // The camera rendering right now (inside its pre-render, drawing and post-render), or null.
    static Camera* Current();
    // Enabled cameras, in the order they were enabled.
    static std::vector<Camera*> AllCameras();
    static int AllCamerasCount();
    // Raised around every render of every camera, after the camera's own OnPreRender / OnPostRender; the
    // camera's view and target are still set, so immediate drawing lands in its image.
    static EventSink<Camera*> PreRender();
    static EventSink<Camera*> PostRender();

    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool value) { m_Orthographic = value; }
    // Half the view height in world units (orthographic).
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    // Vertical field of view in degrees (perspective).
    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    float NearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float distance) { m_Near = distance; }
    float FarClipPlane() const { return m_Far; }
    void SetFarClipPlane(float distance) { m_Far = distance; }
    // Width over height: the pixel rect's unless set.
    float Aspect() const;
    void SetAspect(float aspect) { m_Aspect = aspect; }
    void ResetAspect() { m_Aspect.reset(); }
    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    // Layers drawn: bit n for layer n.
    uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    CameraClearFlags ClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_ClearFlags = flags; }
    Color BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& color) { m_BackgroundColor = color; }
    // Normalised part of the target drawn into.
    Rect ViewportRect() const { return m_Rect; }
    void SetViewportRect(const Rect& rect) { m_Rect = rect; }
    // Null draws to the screen.
    const Asset<RenderTexture>& TargetTexture() const { return m_TargetTexture; }
    void SetTargetTexture(Asset<RenderTexture> texture) { m_TargetTexture = std::move(texture); }

    // The pixel rect in the target (origin bottom left).
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // World to camera space; camera space is right-handed as clip conventions want (it looks down -z).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 CameraToWorldMatrix() const;
    // From camera space to clip space (-1..1 on every axis inside the view).
    Matrix4x4 ProjectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& matrix) { m_CustomProjection = matrix; }
    void ResetProjectionMatrix() { m_CustomProjection.reset(); }

    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ScreenToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToScreenPoint(const Vector3& position) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

    // Draws the camera once, now, into its target (whether or not it is enabled).
    void Render();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_ACCESS(Camera);
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_FieldOfView = 60.0f;
    float m_Near = 0.3f;
    float m_Far = 1000.0f;
    std::optional<float> m_Aspect;
    float m_Depth = 0.0f;
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    CameraClearFlags m_ClearFlags = CameraClearFlags::SolidColor;
    Color m_BackgroundColor{49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 0.0f};
    Rect m_Rect{0.0f, 0.0f, 1.0f, 1.0f};
    Asset<RenderTexture> m_TargetTexture;
    std::optional<Matrix4x4> m_CustomProjection;
};

} // namespace Engine

/*
 * Maps screen points and touches to camera or world points at a transform's depth. The touch forms
 * hand the touch's position to the screen forms, and the forms without a camera look one up and
 * then join those that take it. ScreenToWorldPoint builds its input with ScreenToCameraPoint, so
 * the depth rule sits in one place. Nothing is kept between calls.
 */
#include "src/touch/CameraUtils.h"

#include "src/touch/Touch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace PelkTouch {

namespace {
// When both are missing, only the message about the transform is logged.
bool Usable(const Engine::Transform* transform, const Engine::Camera* camera) {
    if (transform && camera) return true;
    Engine::Log::Error(transform ? "CameraUtils: no camera to map the screen point through."
                                 : "CameraUtils: no transform to take the depth from.");
    return false;
}
} // namespace

Engine::Camera* CameraUtils::FindRootCamera(const Engine::Transform* transform) {
    return FindRootCamera(transform, "MainCamera");
}

Engine::Camera* CameraUtils::FindRootCamera(const Engine::Transform* transform, std::string_view tag) {
    if (!transform) return nullptr;
    // The walk starts at the root, so a camera on a sibling branch is found too. It is repeated on
    // each call; a caller that maps many points does better to pass the camera.
    for (Engine::Camera* camera : transform->Root()->GetGameObject()->GetComponentsInChildren<Engine::Camera>())
        if (camera->CompareTag(tag)) return camera;
    return nullptr;
}

Engine::Vector3 CameraUtils::ScreenToCameraPoint(const Engine::Vector3& point, const Engine::Transform* transform,
                                                 const Engine::Camera* camera) {
    if (!Usable(transform, camera)) return {point.x, point.y, 0.0f};
    // With the transform at z 5 and the camera at z -10, the point (300, 200) becomes (300, 200,
    // 15).
    return {point.x, point.y, transform->Position().z - camera->GetTransform()->Position().z};
}

Engine::Vector3 CameraUtils::ScreenToCameraPoint(const Engine::Vector3& point, const Engine::Transform* transform) {
    return ScreenToCameraPoint(point, transform, FindRootCamera(transform));
}

Engine::Vector3 CameraUtils::ScreenToWorldPoint(const Engine::Vector3& point, const Engine::Transform* transform,
                                                const Engine::Camera* camera) {
    // Checked before ScreenToCameraPoint checks again, because the camera is dereferenced below
    // and because leaving here keeps the error to one log entry.
    if (!Usable(transform, camera)) return {point.x, point.y, 0.0f};
    return camera->ScreenToWorldPoint(ScreenToCameraPoint(point, transform, camera));
}

Engine::Vector3 CameraUtils::ScreenToWorldPoint(const Engine::Vector3& point, const Engine::Transform* transform) {
    return ScreenToWorldPoint(point, transform, FindRootCamera(transform));
}

Engine::Vector3 CameraUtils::TouchToCameraPoint(const Touch& touch, const Engine::Transform* transform,
                                                const Engine::Camera* camera) {
    return ScreenToCameraPoint(touch.Position(), transform, camera);
}

Engine::Vector3 CameraUtils::TouchToCameraPoint(const Touch& touch, const Engine::Transform* transform) {
    return ScreenToCameraPoint(touch.Position(), transform);
}

Engine::Vector3 CameraUtils::TouchToWorldPoint(const Touch& touch, const Engine::Transform* transform,
                                               const Engine::Camera* camera) {
    return ScreenToWorldPoint(touch.Position(), transform, camera);
}

Engine::Vector3 CameraUtils::TouchToWorldPoint(const Touch& touch, const Engine::Transform* transform) {
    return ScreenToWorldPoint(touch.Position(), transform);
}

} // namespace PelkTouch

#pragma once

#include "engine/core/math/Vector3.h"

#include <string_view>

namespace Engine {
class Camera;
class Transform;
} // namespace Engine

namespace PelkTouch {

class Touch;

// Screen points and touches to camera and world points at the depth of a transform. The forms without a
// camera use FindRootCamera(transform). A missing transform or camera is logged and gives the screen
// point at depth 0.
class CameraUtils {
public:
    // The first camera tagged "MainCamera" below the transform's root.
    static Engine::Camera* FindRootCamera(const Engine::Transform* transform);
    // The first camera with the tag, in hierarchy order, among the active objects below the transform's
    // root; null for a null transform or when there is none.
    static Engine::Camera* FindRootCamera(const Engine::Transform* transform, std::string_view tag);

    // (x, y, transform's world z - camera's world z): the screen point at the transform's depth.
    static Engine::Vector3 ScreenToCameraPoint(const Engine::Vector3& point, const Engine::Transform* transform,
                                               const Engine::Camera* camera);
    static Engine::Vector3 ScreenToCameraPoint(const Engine::Vector3& point, const Engine::Transform* transform);
    static Engine::Vector3 ScreenToWorldPoint(const Engine::Vector3& point, const Engine::Transform* transform,
                                              const Engine::Camera* camera);
    static Engine::Vector3 ScreenToWorldPoint(const Engine::Vector3& point, const Engine::Transform* transform);
    static Engine::Vector3 TouchToCameraPoint(const Touch& touch, const Engine::Transform* transform,
                                              const Engine::Camera* camera);
    static Engine::Vector3 TouchToCameraPoint(const Touch& touch, const Engine::Transform* transform);
    static Engine::Vector3 TouchToWorldPoint(const Touch& touch, const Engine::Transform* transform,
                                             const Engine::Camera* camera);
    static Engine::Vector3 TouchToWorldPoint(const Touch& touch, const Engine::Transform* transform);
};

} // namespace PelkTouch

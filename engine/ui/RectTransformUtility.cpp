/*
 * Turns a screen point into a ray, meets it with the rectangle's plane and converts the hit into
 * the rectangle's own space, where it can be compared with GetRect. Each test builds on the one
 * before: containment on the local point, the local point on the world point. The world step syncs
 * the rectangle and its ancestors first, since the plane is read from the Transform; a missing hit
 * passes up as an empty result or false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine::UI {

std::optional<Vector3> RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const Camera* camera) {
    rect.SyncAncestors();
    // Without a camera the ray runs along +z, so x and y reach an unrotated rectangle unchanged.
    // For a plane at z = 0 the normal is (0, 0, -1), along is -1 and t is -1000 / -1 = 1000, which
    // brings z back to 0.
    Vector3 origin(screenPoint.x, screenPoint.y, -1000.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (camera) {
        const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
        origin = ray.origin;
        direction = ray.direction;
    }
    const Transform* transform = rect.GetTransform();
    const Vector3 normal = transform->Rotation() * Vector3(0.0f, 0.0f, -1.0f);
    const float along = Vector3::Dot(direction, normal);
    // A ray almost parallel to the plane would divide by a value near zero.
    if (std::fabs(along) < 1e-6f) return std::nullopt;
    const float t = Vector3::Dot(transform->Position() - origin, normal) / along;
    return origin + direction * t;
}

std::optional<Vector2> RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect,
                                                                                const Vector2& screenPoint,
                                                                                const Camera* camera) {
    const std::optional<Vector3> world = ScreenPointToWorldPointInRectangle(rect, screenPoint, camera);
    if (!world) return std::nullopt;
    const Vector3 local = rect.GetTransform()->InverseTransformPoint(*world);
    return Vector2(local.x, local.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screenPoint, camera);
    if (!local) return false;
    const Rect r = rect.GetRect();
    // In the rectangle's own units, so that rounding in the conversions does not lose a point on
    // the edge. A right edge at 50 accepts x up to about 50.001.
    constexpr float slack = 1e-3f;
    return local->x >= r.XMin() - slack && local->x <= r.XMax() + slack && local->y >= r.YMin() - slack &&
           local->y <= r.YMax() + slack;
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

} // namespace Engine::UI

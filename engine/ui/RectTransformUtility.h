#pragma once

#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <optional>

namespace Engine {
class Camera;
}

namespace Engine::UI {

class RectTransform;

// Conversions between screen points and canvas rectangles. A null camera means screen space: world
// units are pixels and points are seen straight along +z.
class RectTransformUtility {
public:
    // The point in the rectangle's own space where the screen point's ray meets its plane; none when the
    // ray runs along the plane.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(RectTransform& rect, const Vector2& screenPoint,
                                                                     const Camera* camera);
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(RectTransform& rect, const Vector2& screenPoint,
                                                                     const Camera* camera);
    // Edges inclusive.
    static bool RectangleContainsScreenPoint(RectTransform& rect, const Vector2& screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint);
};

} // namespace Engine::UI

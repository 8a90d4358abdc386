#pragma once

#include "engine/core/math/Vector2.h"

namespace Engine {

class Collider2D;

// A query hit. `centroid` is where the cast shape's centre was at the hit (the point itself for rays);
// `fraction` is the distance as a share of the cast length. A hit on a collider that contains the start
// (when queries start in colliders) has distance 0 and a normal opposite to the direction. False when nothing
// was hit. The collider pointer is for immediate use; keep a Ref<Collider2D> across frames.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    Vector2 centroid;
    float distance = 0.0f;
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace Engine

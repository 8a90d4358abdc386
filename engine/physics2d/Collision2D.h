#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/physics2d/ContactPoint2D.h"

#include <array>

namespace Engine {

class Collider2D;
class Rigidbody2D;

// What a collision callback receives, seen from the receiving side: `collider` is the other collider,
// `otherCollider` the receiver's own. Rigid bodies are null for colliders without one. The relative
// velocity is the other body's velocity minus the receiver's, taken when the contact began (enter) or after
// the step (stay). An exit has no contact points. Valid during the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    Vector2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts;
};

} // namespace Engine

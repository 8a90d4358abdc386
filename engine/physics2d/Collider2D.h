#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/ColliderShape2D.h"
#include "engine/physics2d/PhysicsHandle.h"

#include <vector>

namespace Engine {

class Rigidbody2D;

// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object or a
// parent; without one it is static and follows its transform when the transform moves. Its shape takes the
// transform's scale. It takes part in contacts and queries while it is enabled on an active object; turning
// it off and on again between two steps raises no contact callbacks, and OverlapPoint answers at once.
class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other) = default;
    ~Collider2D() override;

    Vector2 Offset() const { return m_Offset; }
    void SetOffset(const Vector2& offset);
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    float Friction() const { return m_Friction; }
    void SetFriction(float friction);
    // 0: no bounce, 1: fully elastic. Clamped to 0..1.
    float Bounciness() const { return m_Bounciness; }
    void SetBounciness(float bounciness);

    // The rigid body this collider is attached to, or null when it is static.
    Rigidbody2D* AttachedRigidbody() const;
    // The world-space box around the shape (z: the transform's z, no depth); empty at the transform's
    // position while the collider takes no part.
    Bounds GetBounds() const;
    // Whether the world point lies inside the shape as its transform places it now; false while disabled.
    bool OverlapPoint(const Vector2& point) const;
    // Box2D shapes made for this collider (0 while disabled, or when the shape is degenerate, e.g. scale 0).
    int ShapeCount() const;

    // The shape in local space, offset applied.
    virtual void GetShapes(std::vector<ColliderShape2D>& out) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Subclasses call this after a change of geometry: the shape is rebuilt at once.
    void ShapeChanged();

private:
    ENGINE_TYPE_ACCESS(Collider2D);
    friend class Physics2DWorld;
    PhysicsHandle m_Handle;
    Vector2 m_Offset;
    bool m_IsTrigger = false;
    float m_Friction = 0.4f;
    float m_Bounciness = 0.0f;
};

} // namespace Engine

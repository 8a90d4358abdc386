#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

// Base of the 3D colliders. There is no 3D simulation: a collider answers a ray cast against itself, in
// its transform's placement (scale included), and gives its world bounds.
class Collider : public Behaviour {
public:
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }

    // The first hit of the ray from `origin` along `direction` (need not be normalised) within
    // maxDistance. False when the collider is disabled or inactive, the direction is zero, or the ray starts
    // inside a box or sphere. Mesh triangles are hit from both sides.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const;
    // The world-space box around the shape.
    virtual Bounds GetBounds() const = 0;

protected:
    // `direction` is normalised; fills everything of the hit but the collider.
    virtual bool RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                              RaycastHit& hit) const = 0;
    // For shapes defined in local space: the ray in local space with the parameter kept as world distance
    // (localDirection is not normalised); the hit's local normal is turned into a world one here.
    bool ToLocal(const Vector3& origin, const Vector3& direction, Vector3& localOrigin, Vector3& localDirection) const;
    Vector3 NormalToWorld(const Vector3& localNormal) const;
    // The world box around a local box.
    Bounds LocalBoundsToWorld(const Vector3& min, const Vector3& max) const;

private:
    bool m_IsTrigger = false;
};

} // namespace Engine

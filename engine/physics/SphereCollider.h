#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A sphere around `center` (local space); its radius takes the largest of the transform's scales.
class SphereCollider : public Collider {
public:
    Vector3 Center() const { return m_Center; }
    void SetCenter(const Vector3& center) { m_Center = center; }
    float Radius() const { return m_Radius; }
    // A negative radius is refused (logged).
    void SetRadius(float radius);
    Bounds GetBounds() const override;

protected:
    bool RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit) const override;

private:
    float WorldRadius() const;
    Vector3 m_Center;
    float m_Radius = 0.5f;
};

} // namespace Engine

#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

// A box of `size` around `center`, in local space.
class BoxCollider : public Collider {
public:
    Vector3 Center() const { return m_Center; }
    void SetCenter(const Vector3& center) { m_Center = center; }
    Vector3 Size() const { return m_Size; }
    // Negative sizes are refused (logged).
    void SetSize(const Vector3& size);
    Bounds GetBounds() const override;

protected:
    bool RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit) const override;

private:
    Vector3 m_Center;
    Vector3 m_Size{1.0f, 1.0f, 1.0f};
};

} // namespace Engine

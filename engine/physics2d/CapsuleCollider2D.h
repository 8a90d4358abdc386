#pragma once

#include "engine/physics2d/CapsuleDirection2D.h"
#include "engine/physics2d/Collider2D.h"

namespace Engine {

// A box of `size` whose two ends along `direction` are rounded; made of two circles and a box.
class CapsuleCollider2D : public Collider2D {
public:
    Vector2 Size() const { return m_Size; }
    // Negative sizes are refused (logged).
    void SetSize(const Vector2& size);
    CapsuleDirection2D Direction() const { return m_Direction; }
    void SetDirection(CapsuleDirection2D direction);
    void GetShapes(std::vector<ColliderShape2D>& out) const override;

private:
    Vector2 m_Size{0.5f, 1.0f};
    CapsuleDirection2D m_Direction = CapsuleDirection2D::Vertical;
};

} // namespace Engine

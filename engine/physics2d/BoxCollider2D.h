#pragma once

#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/Collider2D.h"

namespace Engine {

// An axis-aligned box in the collider's local space.
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return m_Size; }
    // Negative sizes are refused (logged).
    void SetSize(const Vector2& size);
    void GetShapes(std::vector<ColliderShape2D>& out) const override;

private:
    ENGINE_TYPE_ACCESS(BoxCollider2D);
    Vector2 m_Size{1.0f, 1.0f};
};

} // namespace Engine

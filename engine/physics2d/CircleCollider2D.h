#pragma once

#include "engine/data/TypeDeclaration.h"
#include "engine/physics2d/Collider2D.h"

namespace Engine {

// A circle; under a non-uniform scale its radius takes the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return m_Radius; }
    // A negative radius is refused (logged).
    void SetRadius(float radius);
    void GetShapes(std::vector<ColliderShape2D>& out) const override;

private:
    ENGINE_TYPE_ACCESS(CircleCollider2D);
    float m_Radius = 0.5f;
};

} // namespace Engine

#pragma once

#include "engine/physics/Collider.h"

#include <vector>

namespace Engine {

// A triangle mesh in local space: vertices and three indices per triangle, as a mesh gives them. Made at
// run time from a mesh's arrays; ray casts hit its triangles from both sides.
class MeshCollider : public Collider {
public:
    const std::vector<Vector3>& Vertices() const { return m_Vertices; }
    const std::vector<int>& Triangles() const { return m_Triangles; }
    // Refused (logged, the old mesh kept) when the index count is not a multiple of 3 or an index is out of
    // range.
    void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    void Clear();
    Bounds GetBounds() const override;

protected:
    bool RaycastWorld(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit) const override;

private:
    std::vector<Vector3> m_Vertices;
    std::vector<int> m_Triangles;
    Vector3 m_Min, m_Max;
};

} // namespace Engine

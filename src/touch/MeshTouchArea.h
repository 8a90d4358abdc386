#pragma once

#include "src/touch/TouchArea.h"

#include "engine/core/Ref.h"
#include "engine/render/Ray.h"

#include <vector>

namespace Engine {
class MeshCollider;
class MeshFilter;
} // namespace Engine

namespace PelkTouch {

// A touch area whose hit must also land on a triangle of one of the meshes of its object and its active
// descendants. Each test builds temporary mesh colliders on the area's object and destroys them.
class MeshTouchArea : public TouchArea {
public:
    // When set the mesh-holder list is gathered again on every use; otherwise once.
    bool IsDirty() const { return m_IsDirty; }
    void SetIsDirty(bool dirty) { m_IsDirty = dirty; }
    const std::vector<Engine::Ref<Engine::MeshFilter>>& MeshFilters();

    bool HitTest(const Engine::Vector3& screenPoint) override;
    using TouchArea::HitTest;
    // The ray through the point against a temporary collider per mesh, up to the far clip distance.
    bool MeshCollidersTest(const Engine::Vector3& screenPoint);
    bool MeshColliderTest(const Engine::MeshCollider& collider, const Engine::Ray& ray);
    // One collider on the area's object per mesh holder, sharing its mesh.
    std::vector<Engine::MeshCollider*> AddMeshColliders();
    void RemoveMeshColliders(const std::vector<Engine::MeshCollider*>& colliders);

private:
    ENGINE_TYPE_ACCESS(MeshTouchArea);

    bool m_IsDirty = false;
    bool m_HasMeshFilters = false;
    std::vector<Engine::Ref<Engine::MeshFilter>> m_MeshFilters;
};

} // namespace PelkTouch

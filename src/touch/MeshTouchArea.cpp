/*
 * Refines a touch area's rectangle hit to the triangles of its meshes. HitTest runs the base test
 * and then MeshCollidersTest, which casts one ray at colliders that AddMeshColliders creates for
 * the occasion and RemoveMeshColliders destroys before the result is returned. The mesh filters
 * are kept in a list between tests; the colliders are not.
 */
#include "src/touch/MeshTouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

ENGINE_TYPE(PelkTouch::MeshTouchArea, "PelkTouch.MeshTouchArea") {
    type.Base<PelkTouch::TouchArea>().Field("IsDirty", &Self::m_IsDirty);
}

namespace PelkTouch {

const std::vector<Engine::Ref<Engine::MeshFilter>>& MeshTouchArea::MeshFilters() {
    // Filters added after the first gathering are missed unless m_IsDirty is set; it stays set
    // until the caller clears it, so each use then searches the hierarchy.
    if (m_IsDirty || !m_HasMeshFilters) {
        m_MeshFilters.clear();
        for (Engine::MeshFilter* filter : GetGameObject()->GetComponentsInChildren<Engine::MeshFilter>())
            m_MeshFilters.emplace_back(filter);
        m_HasMeshFilters = true;
    }
    return m_MeshFilters;
}

bool MeshTouchArea::HitTest(const Engine::Vector3& screenPoint) {
    // The rectangle filters first: the mesh test builds colliders.
    if (!TouchArea::HitTest(screenPoint)) return false;
    return MeshCollidersTest(screenPoint);
}

bool MeshTouchArea::MeshCollidersTest(const Engine::Vector3& screenPoint) {
    Engine::Camera* camera = Camera();
    // Leaves before any collider is added, so there is nothing to clean up on this path.
    if (!camera) return false;
    const Engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    const std::vector<Engine::MeshCollider*> colliders = AddMeshColliders();
    bool hit = false;
    for (Engine::MeshCollider* collider : colliders)
        if (MeshColliderTest(*collider, ray)) {
            hit = true;
            // One hit settles the answer. The loop breaks rather than returns so that
            // RemoveMeshColliders still runs.
            break;
        }
    RemoveMeshColliders(colliders);
    return hit;
}

bool MeshTouchArea::MeshColliderTest(const Engine::MeshCollider& collider, const Engine::Ray& ray) {
    Engine::Camera* camera = Camera();
    if (!camera) return false;
    Engine::RaycastHit hit;
    return collider.Raycast(ray.origin, ray.direction, hit, camera->FarClipPlane());
}

std::vector<Engine::MeshCollider*> MeshTouchArea::AddMeshColliders() {
    std::vector<Engine::MeshCollider*> colliders;
    for (const Engine::Ref<Engine::MeshFilter>& ref : MeshFilters()) {
        Engine::MeshFilter* filter = ref.Get();
        if (!filter) continue;
        auto* collider = GetGameObject()->AddComponent<Engine::MeshCollider>();
        // A filter without a mesh still gets a collider; it is listed with the others and
        // therefore destroyed with them.
        if (const Engine::Mesh* mesh = filter->SharedMesh().get())
            collider->SetMesh(mesh->Vertices(), mesh->Triangles());
        colliders.push_back(collider);
    }
    return colliders;
}

void MeshTouchArea::RemoveMeshColliders(const std::vector<Engine::MeshCollider*>& colliders) {
    // Destroyed at once rather than at the end of the frame, so several tests in one frame do not
    // pile up colliders on the object.
    for (Engine::MeshCollider* collider : colliders)
        Engine::Object::DestroyImmediate(collider);
}

} // namespace PelkTouch

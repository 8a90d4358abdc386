#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // The clone shares the mesh (an instance mesh included) until it asks for its own with GetMesh.
    MeshFilter(const MeshFilter& other) : Component(other), m_SharedMesh(other.m_SharedMesh) {}

    const Asset<Mesh>& SharedMesh() const { return m_SharedMesh; }
    // Swapping the shared mesh is cheap: nothing is copied.
    void SetSharedMesh(Asset<Mesh> mesh) {
        m_SharedMesh = std::move(mesh);
        m_OwnsInstance = false;
    }
    // This filter's own copy of the shared mesh, made on first use (a new empty mesh when there is none).
    const Asset<Mesh>& GetMesh();
    void SetMesh(Asset<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

private:
    ENGINE_TYPE_ACCESS(MeshFilter);
    Asset<Mesh> m_SharedMesh;
    bool m_OwnsInstance = false;
};

} // namespace Engine

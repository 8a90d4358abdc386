/*
 * Builds quad objects around one mesh kept by the render subsystem. SharedMesh creates the mesh on
 * first request, and CreatePrimitive gives it to the filter and its vertices and triangles to the
 * collider, so what is drawn and what is hit have the same shape.
 */
#include "engine/render/Primitives.h"

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSubsystem.h"

namespace Engine {

const Asset<Mesh>& Primitives::SharedMesh(PrimitiveType type) {
    (void)type; // the quad is the only shape
    // A reference to the subsystem's own slot: the assignment below stores the mesh there, and
    // later calls find it.
    Asset<Mesh>& quad = RenderSubsystem::Current().PrimitiveMesh();
    if (!quad) {
        // Corners from the bottom left, uv over the whole texture; the normal faces the default camera.
        quad = Mesh::Create({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
                            {0, 3, 1, 3, 0, 2}, {}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, "Quad");
        // One normal for each of the four vertices.
        quad->SetNormals(std::vector<Vector3>(4, Vector3(0.0f, 0.0f, -1.0f)));
    }
    return quad;
}

GameObject* Primitives::CreatePrimitive(PrimitiveType type) {
    const Asset<Mesh>& mesh = SharedMesh(type);
    GameObject* object = GameObject::Create("Quad");
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::DefaultVertexColor());
    object->AddComponent<MeshCollider>()->SetMesh(mesh->Vertices(), mesh->Triangles());
    return object;
}

} // namespace Engine

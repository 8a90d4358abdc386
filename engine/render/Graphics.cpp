/*
 * Static entry points that forward mesh draws and image copies to the render subsystem. DrawMesh
 * queues its mesh for cameras to draw later, whereas DrawMeshNow goes through the same immediate
 * path as GL and so depends on the matrices and SetPass material current at the call.
 */
#include "engine/render/Graphics.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderSubsystem.h"

namespace Engine {

void Graphics::DrawMesh(const Asset<Mesh>& mesh, const Matrix4x4& matrix, const Asset<Material>& material, int layer,
                        Camera* camera, const MaterialPropertyBlock* properties) {
    RenderSubsystem::Current().QueueMesh(mesh, matrix, material, layer, camera, properties);
}

void Graphics::DrawMeshNow(const Mesh* mesh, const Matrix4x4& matrix, int subMesh) {
    (void)subMesh;
    if (!mesh) return;
    const auto& vertices = mesh->RenderVertices();
    const auto& colors = mesh->RenderColors();
    const auto& uv = mesh->RenderUV();
    const auto& triangles = mesh->RenderTriangles();
    // Colours or uvs that do not match the vertex count are passed as null, so the mesh is still
    // drawn without them.
    RenderSubsystem::Current().DrawImmediate(
        vertices.data(), vertices.size(), colors.size() == vertices.size() ? colors.data() : nullptr,
        uv.size() == vertices.size() ? uv.data() : nullptr, triangles.data(), triangles.size(), matrix);
}

void Graphics::DrawMeshNow(const Mesh* mesh, const Vector3& position, const Quaternion& rotation) {
    // Unit scale, so the mesh keeps its own size.
    DrawMeshNow(mesh, Matrix4x4::TRS(position, rotation, Vector3::One()));
}

void Graphics::Blit(const Texture* source, RenderTexture* destination) {
    // The null material asks for a plain copy, with no tint.
    RenderSubsystem::Current().Blit(source, destination, nullptr);
}

void Graphics::Blit(const Texture* source, RenderTexture* destination, const Material* material, int pass) {
    (void)pass;
    RenderSubsystem::Current().Blit(source, destination, material);
}

} // namespace Engine

/*
 * Builds a flat quad at z 0 for one glyph; CreateMesh shares UpdateMesh for the vertex data and
 * adds the triangles.
 */
#include "src/debug/CharMesh.h"

#include <vector>

namespace PelkDebug {

namespace {

std::vector<Engine::Vector3> Vertices(const Engine::UI::CharacterInfo& info, float scale) {
    const float minX = static_cast<float>(info.minX) * scale, maxX = static_cast<float>(info.maxX) * scale;
    const float minY = static_cast<float>(info.minY) * scale, maxY = static_cast<float>(info.maxY) * scale;
    // Clockwise from the top left, the same order as Uvs; minX 2 and maxX 10 at scale 0.5 give x
    // from 1 to 5.
    return {{minX, maxY, 0.0f}, {maxX, maxY, 0.0f}, {maxX, minY, 0.0f}, {minX, minY, 0.0f}};
}

std::vector<Engine::Vector2> Uvs(const Engine::UI::CharacterInfo& info) {
    return {info.uvTopLeft, info.uvTopRight, info.uvBottomRight, info.uvBottomLeft};
}

} // namespace

Engine::Asset<Engine::Mesh> CharMesh::CreateMesh(const Engine::UI::CharacterInfo& info, float scale) {
    auto mesh = std::make_shared<Engine::Mesh>();
    UpdateMesh(*mesh, info, scale);
    // Set after the vertices these indices refer to; updates keep the corner order, so they need
    // no new triangles.
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

void CharMesh::UpdateMesh(Engine::Mesh& mesh, const Engine::UI::CharacterInfo& info, float scale) {
    mesh.SetVertices(Vertices(info, scale));
    mesh.SetUV(Uvs(info));
    mesh.RecalculateBounds();
}

} // namespace PelkDebug

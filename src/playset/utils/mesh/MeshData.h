#pragma once

#include "engine/core/Asset.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
}

namespace PelkPlayset::Utils::Mesh {

// A mesh's channels in growable lists, to build or rewrite a mesh piece by piece. An optional channel that is
// empty (nullopt) is absent; a present one has one entry per vertex once the mesh is built.
class MeshData {
public:
    // An empty builder with the channels of the source (none of its data): room for initialCapacity vertices
    // (three times that many triangle indices) in every list.
    MeshData(int initialCapacity, const MeshData& srcMeshData);
    // The mesh's vertices and triangles; its colours, normals and first uv set only when it has exactly one per
    // vertex, else that channel is absent.
    explicit MeshData(const Engine::Mesh& mesh);

    // A new mesh of that name: the vertices, then the triangles, then each present channel; bounds recomputed.
    Engine::Asset<Engine::Mesh> CreateMesh(const std::string& name) const;

    std::vector<Engine::Vector3> Vertices;
    std::vector<int> Triangles;
    std::optional<std::vector<Engine::Color32>> Colors;
    std::optional<std::vector<Engine::Vector3>> Normals;
    std::optional<std::vector<Engine::Vector2>> UV0;
};

} // namespace PelkPlayset::Utils::Mesh

/*
 * Copies a mesh's channels into editable lists and builds a new mesh from them. Whether an
 * optional channel is present is settled at construction, from a source builder or from the mesh's
 * own sizes, and CreateMesh writes just the channels present at that time.
 */
#include "src/playset/utils/mesh/MeshData.h"

#include "engine/render/Mesh.h"

#include <cstddef>
#include <memory>

namespace PelkPlayset::Utils::Mesh {

namespace {

template <class V> std::optional<std::vector<V>> ShapedLike(const std::optional<std::vector<V>>& source, int capacity) {
    if (!source) return std::nullopt;
    std::vector<V> list;
    // Reserving adds no entries: the channel is present but empty, and whoever adds vertices must
    // fill it alongside them.
    list.reserve(static_cast<std::size_t>(capacity));
    return list;
}

template <class V, class S> std::optional<std::vector<V>> PerVertex(const std::vector<S>& channel, std::size_t count) {
    // The empty test matters for a mesh with no vertices, where sizes of 0 would match and the
    // channel would count as present.
    if (channel.empty() || channel.size() != count) return std::nullopt;
    return std::vector<V>(channel.begin(), channel.end());
}

} // namespace

MeshData::MeshData(int initialCapacity, const MeshData& srcMeshData) {
    // A negative capacity would turn into a huge unsigned size in the casts below.
    const int capacity = initialCapacity > 0 ? initialCapacity : 0;
    Vertices.reserve(static_cast<std::size_t>(capacity));
    // Multiplied after the cast, so a large capacity does not overflow int; 100 vertices reserve
    // 300 indices.
    Triangles.reserve(static_cast<std::size_t>(capacity) * 3);
    Colors = ShapedLike(srcMeshData.Colors, capacity);
    Normals = ShapedLike(srcMeshData.Normals, capacity);
    UV0 = ShapedLike(srcMeshData.UV0, capacity);
}

MeshData::MeshData(const Engine::Mesh& mesh) : Vertices(mesh.Vertices()), Triangles(mesh.Triangles()) {
    const std::size_t count = Vertices.size();
    Colors = PerVertex<Engine::Color32>(mesh.Colors(), count);
    Normals = PerVertex<Engine::Vector3>(mesh.Normals(), count);
    UV0 = PerVertex<Engine::Vector2>(mesh.UV(), count);
}

Engine::Asset<Engine::Mesh> MeshData::CreateMesh(const std::string& name) const {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName(name);
    mesh->SetVertices(Vertices);
    mesh->SetTriangles(Triangles, false);
    if (Colors) mesh->SetColors(*Colors);
    if (Normals) mesh->SetNormals(*Normals);
    if (UV0) mesh->SetUV(*UV0);
    mesh->RecalculateBounds();
    return mesh;
}

} // namespace PelkPlayset::Utils::Mesh

#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// Triangles over vertices with optional per-vertex colour, uv and normal. Arrays other than the
// positions are either empty or as long as the positions. Meshes are shared assets: a mesh renderer
// draws whatever its filter's mesh holds at render time.
class Mesh : public Object {
public:
    Mesh() = default;
    // A copy is a new mesh with the same data.
    Mesh(const Mesh& other);

    // A mesh from arrays, bounds calculated. Bad arrays are refused as by the setters (logged).
    static Asset<Mesh> Create(std::vector<Vector3> vertices, std::vector<int> triangles, std::vector<Color> colors = {},
                              std::vector<Vector2> uv = {}, std::string name = {});

    // The accessors of an unreadable mesh log an error and return empty arrays.
    const std::vector<Vector3>& Vertices() const;
    // Changing the vertex count clears the other per-vertex arrays of the wrong length, and the triangles if
    // they now point past the end. The copying forms rewrite the mesh's storage in place: while the count stays,
    // a per-frame refresh allocates nothing.
    void SetVertices(const std::vector<Vector3>& vertices);
    void SetVertices(std::vector<Vector3>&& vertices);
    const std::vector<int>& Triangles() const;
    // A count that is not a multiple of 3 or an index outside the vertices is refused (logged).
    void SetTriangles(std::vector<int> triangles, bool calculateBounds = true);
    const std::vector<Color>& Colors() const;
    // A count other than the vertex count (and not 0) is refused (logged). 8-bit colours are converted into the
    // mesh's own storage, in place.
    void SetColors(const std::vector<Color>& colors);
    void SetColors(std::vector<Color>&& colors);
    void SetColors(const std::vector<Color32>& colors);
    const std::vector<Vector2>& UV() const;
    void SetUV(std::vector<Vector2> uv);
    const std::vector<Vector3>& Normals() const;
    void SetNormals(std::vector<Vector3> normals);

    int VertexCount() const { return static_cast<int>(m_Vertices.size()); }
    // Local bounds; calculated by SetTriangles and RecalculateBounds, or set.
    Bounds GetBounds() const { return m_Bounds; }
    void SetBounds(const Bounds& bounds) { m_Bounds = bounds; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear(bool keepVertexLayout = true);

    bool IsReadable() const { return m_Readable; }
    // Hands the data to the renderer; with markNoLongerReadable the accessors refuse from then on.
    void UploadMeshData(bool markNoLongerReadable);
    // Hint that the mesh changes often; no effect here.
    void MarkDynamic() {}

    // Bumped by every change (for caches that follow the mesh).
    uint64_t Version() const { return m_Version; }

    // Unchecked access for the renderer.
    const std::vector<Vector3>& RenderVertices() const { return m_Vertices; }
    const std::vector<int>& RenderTriangles() const { return m_Triangles; }
    const std::vector<Color>& RenderColors() const { return m_Colors; }
    const std::vector<Vector2>& RenderUV() const { return m_UV; }

private:
    bool CheckReadable() const;
    // After the vertices changed: the per-vertex arrays and triangles that no longer fit go.
    void FitToVertices();

    std::vector<Vector3> m_Vertices;
    std::vector<int> m_Triangles;
    std::vector<Color> m_Colors;
    std::vector<Vector2> m_UV;
    std::vector<Vector3> m_Normals;
    Bounds m_Bounds;
    bool m_Readable = true;
    uint64_t m_Version = 1;
};

} // namespace Engine

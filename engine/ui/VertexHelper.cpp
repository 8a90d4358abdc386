/*
 * Builds UI geometry in two parallel lists, vertices and the indices that join them into
 * triangles. Each method that adds indices keeps them within the vertex list and in groups of
 * three, which lets GetUIVertexStream look vertices up unchecked.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/core/Log.h"

namespace Engine::UI {

// Both lists go together, since indices left behind would point at vertices that no longer exist.
void VertexHelper::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
}

UIVertex VertexHelper::PopulateUIVertex(int index) const {
    if (index < 0 || index >= CurrentVertCount()) {
        Log::Error("VertexHelper: vertex index " + std::to_string(index) + " is out of range.");
        return {};
    }
    return m_Vertices[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (index < 0 || index >= CurrentVertCount()) {
        Log::Error("VertexHelper: vertex index " + std::to_string(index) + " is out of range.");
        return;
    }
    m_Vertices[static_cast<size_t>(index)] = vertex;
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
    UIVertex v;
    v.position = position;
    v.color = color;
    v.uv0 = uv0;
    m_Vertices.push_back(v);
}

// The three vertices must be added first: with 4 vertices, indices 0 to 3 are accepted and 4 is
// refused.
void VertexHelper::AddTriangle(int i0, int i1, int i2) {
    const int n = CurrentVertCount();
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) {
        Log::Error("VertexHelper: a triangle points past the " + std::to_string(n) + " vertices; refused.");
        return;
    }
    m_Indices.insert(m_Indices.end(), {i0, i1, i2});
}

void VertexHelper::AddUIVertexQuad(const UIVertex* quad) {
    const int base = CurrentVertCount();
    for (int i = 0; i < 4; ++i)
        m_Vertices.push_back(quad[i]);
    // With 4 vertices already present, the quad's indices are 4, 5, 6 and 6, 7, 4.
    m_Indices.insert(m_Indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    const int base = CurrentVertCount();
    const int count = static_cast<int>(vertices.size());
    // Both checks run before anything is appended, so a refused stream leaves the builder
    // unchanged.
    for (int index : indices)
        if (index < 0 || index >= count) {
            Log::Error("VertexHelper: an index of the stream points past its " + std::to_string(count) +
                       " vertices; refused.");
            return;
        }
    if (indices.size() % 3 != 0) {
        Log::Error("VertexHelper: the index list is not a multiple of 3; refused.");
        return;
    }
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    for (int index : indices)
        m_Indices.push_back(base + index);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices) {
    // Seven vertices give 7 - 1 = 6, so two triangles are kept.
    const size_t whole = vertices.size() - vertices.size() % 3;
    if (whole != vertices.size()) Log::Error("VertexHelper: a triangle stream not a multiple of 3; the rest dropped.");
    const int base = CurrentVertCount();
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(whole));
    for (int i = 0; i < static_cast<int>(whole); ++i)
        m_Indices.push_back(base + i);
}

// Shared vertices are repeated: a quad's 4 vertices come out as 6. To write an edited stream back,
// call Clear before AddUIVertexTriangleStream, or the old geometry stays.
void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_Indices.size());
    for (int index : m_Indices)
        stream.push_back(m_Vertices[static_cast<size_t>(index)]);
}

} // namespace Engine::UI

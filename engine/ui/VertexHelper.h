#pragma once

#include "engine/ui/UIVertex.h"

#include <vector>

namespace Engine::UI {

// The builder a graphic fills with its geometry: vertices and a triangle index list. Mesh effects read and
// rewrite it after the graphic. Bad indices are refused with a logged error.
class VertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_Indices.size()); }

    // Out of range reads a default vertex and writes nothing (logged).
    UIVertex PopulateUIVertex(int index) const;
    void SetUIVertex(const UIVertex& vertex, int index);

    void AddVert(const UIVertex& vertex) { m_Vertices.push_back(vertex); }
    void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0);
    void AddTriangle(int i0, int i1, int i2);
    // Four vertices in order, as two triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const UIVertex* quad);
    // Appends vertices and indices counted from the first appended vertex.
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);
    // Every three vertices are one triangle.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& vertices);
    // The geometry as a triangle list, three vertices per triangle.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& Vertices() const { return m_Vertices; }
    const std::vector<int>& Indices() const { return m_Indices; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
};

} // namespace Engine::UI

#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

#include <vector>

namespace Engine {
class Mesh;
} // namespace Engine

namespace PelkDrawing {

// Reusable vertex, colour and index arrays; the counts say how much of each is in use. The arrays grow and
// never shrink, so a render after the first allocates nothing here.
class LineGeometry {
public:
    const std::vector<Engine::Color>& Colors() const { return m_Colors; }
    int ColorCount() const { return m_ColorCount; }
    const std::vector<int>& Triangles() const { return m_Triangles; }
    int TriangleCount() const { return m_TriangleCount; }
    const std::vector<Engine::Vector3>& Vertices() const { return m_Vertices; }
    int VertexCount() const { return m_VertexCount; }

    // Empties the geometry, keeping the arrays.
    void Reset() { m_ColorCount = m_TriangleCount = m_VertexCount = 0; }
    // Make room for n more entries.
    void AddColorCapacity(int n);
    void AddTriangleCapacity(int n);
    void AddVertexCapacity(int n);

    // Appends a vertex and its colour into reserved room; returns its index.
    int AddVertex(const Engine::Vector3& position, const Engine::Color& color) {
        m_Colors[static_cast<size_t>(m_ColorCount++)] = color;
        m_Vertices[static_cast<size_t>(m_VertexCount)] = position;
        return m_VertexCount++;
    }
    // Appends a triangle into reserved room.
    void AddTriangle(int a, int b, int c) {
        int* at = m_Triangles.data() + m_TriangleCount;
        at[0] = a;
        at[1] = b;
        at[2] = c;
        m_TriangleCount += 3;
    }

    // Gives the mesh exactly the used part: vertices, then triangles, then colours; bounds recalculated.
    void CopyToMesh(Engine::Mesh& mesh) const;

private:
    std::vector<Engine::Color> m_Colors;
    int m_ColorCount = 0;
    std::vector<int> m_Triangles;
    int m_TriangleCount = 0;
    std::vector<Engine::Vector3> m_Vertices;
    int m_VertexCount = 0;
};

} // namespace PelkDrawing

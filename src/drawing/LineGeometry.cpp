/*
 * Grows the stroke arrays ahead of writing and hands their used part to a mesh.
 */
#include "src/drawing/LineGeometry.h"

#include "engine/render/Mesh.h"

namespace PelkDrawing {

namespace {
// Room is counted from the entries in use, so arrays kept from an earlier render are refilled
// before they grow. With 150 of 200 in use, asking for 50 changes nothing and asking for 60
// resizes to 260.
template <class T> void Grow(std::vector<T>& array, int count, int n) {
    if (n <= 0) return;
    const size_t needed = static_cast<size_t>(count) + static_cast<size_t>(n);
    if (array.size() < needed) array.resize(array.size() + static_cast<size_t>(n));
}
} // namespace

void LineGeometry::AddColorCapacity(int n) {
    Grow(m_Colors, m_ColorCount, n);
}

void LineGeometry::AddTriangleCapacity(int n) {
    Grow(m_Triangles, m_TriangleCount, n);
}

void LineGeometry::AddVertexCapacity(int n) {
    Grow(m_Vertices, m_VertexCount, n);
}

void LineGeometry::CopyToMesh(Engine::Mesh& mesh) const {
    // Old triangles must go first, as they could index past a shorter new vertex list.
    mesh.Clear();
    mesh.SetVertices({m_Vertices.begin(), m_Vertices.begin() + m_VertexCount});
    mesh.SetTriangles({m_Triangles.begin(), m_Triangles.begin() + m_TriangleCount});
    mesh.SetColors(std::vector<Engine::Color>(m_Colors.begin(), m_Colors.begin() + m_ColorCount));
    mesh.RecalculateBounds();
}

} // namespace PelkDrawing

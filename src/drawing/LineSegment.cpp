/*
 * Builds one piece of a stroke from two points. Update has to run once per piece in stroke order,
 * because it takes the start normal from the points it still holds; Apply then appends eight
 * vertices and six triangles for the current pair. Reset between strokes keeps a new one from
 * inheriting the old direction.
 */
#include "src/drawing/LineSegment.h"

#include "src/drawing/LineGeometry.h"

namespace PelkDrawing {

void LineSegment::Update(const LinePoint& a, const LinePoint& b) {
    const Engine::Vector2 next = LeftNormal(a.Position, b.Position);
    // Two default points mean no piece came before, so the start uses this piece's own normal.
    const bool fresh = PointA == LinePoint() && PointB == LinePoint();
    // Must run before the points are overwritten. Going (0,0), (1,0), (1,1), the second piece gets
    // NormalA (0,1) and NormalB (-1,0).
    NormalA = fresh ? next : LeftNormal(PointA.Position, PointB.Position);
    NormalB = next;
    PointA = a;
    PointB = b;
}

void LineSegment::Apply(LineGeometry& geometry) const {
    geometry.AddColorCapacity(VertexCount);
    geometry.AddTriangleCapacity(IndexCount);
    geometry.AddVertexCapacity(VertexCount);
    const Engine::Vector2 a = PointA.Position, b = PointB.Position;
    const Engine::Vector2 inA = NormalA * PointA.Weight, inB = NormalB * PointB.Weight;
    const Engine::Vector2 outA = NormalA * (PointA.Weight + Overdraw), outB = NormalB * (PointB.Weight + Overdraw);
    const Engine::Color edgeA = PointA.Transparent(), edgeB = PointB.Transparent();
    auto at = [](const Engine::Vector2& p) { return Engine::Vector3(p.x, p.y, 0.0f); };
    // Body vertices are v and v+1 at the start, v+2 and v+3 at the end; v+4 and v+5 fringe the
    // left side, v+6 and v+7 the right.
    const int v = geometry.AddVertex(at(a + inA), PointA.Color);
    geometry.AddVertex(at(a - inA), PointA.Color);
    geometry.AddVertex(at(b + inB), PointB.Color);
    geometry.AddVertex(at(b - inB), PointB.Color);
    geometry.AddVertex(at(a + outA), edgeA);
    geometry.AddVertex(at(b + outB), edgeB);
    geometry.AddVertex(at(a - outA), edgeA);
    geometry.AddVertex(at(b - outB), edgeB);
    geometry.AddTriangle(v + 0, v + 2, v + 1);
    geometry.AddTriangle(v + 1, v + 2, v + 3);
    geometry.AddTriangle(v + 4, v + 5, v + 0);
    geometry.AddTriangle(v + 0, v + 5, v + 2);
    geometry.AddTriangle(v + 1, v + 3, v + 6);
    geometry.AddTriangle(v + 6, v + 3, v + 7);
}

} // namespace PelkDrawing

#include "src/drawing/LineSegment.h"

#include "src/drawing/LineGeometry.h"

namespace PelkDrawing {

void LineSegment::Update(const LinePoint& a, const LinePoint& b) {
    const Engine::Vector2 next = LeftNormal(a.position, b.position);
    const bool fresh = pointA == LinePoint() && pointB == LinePoint();
    normalA = fresh ? next : LeftNormal(pointA.position, pointB.position);
    normalB = next;
    pointA = a;
    pointB = b;
}

void LineSegment::Apply(LineGeometry& geometry) const {
    geometry.AddColorCapacity(VertexCount);
    geometry.AddTriangleCapacity(IndexCount);
    geometry.AddVertexCapacity(VertexCount);
    const Engine::Vector2 a = pointA.position, b = pointB.position;
    const Engine::Vector2 inA = normalA * pointA.weight, inB = normalB * pointB.weight;
    const Engine::Vector2 outA = normalA * (pointA.weight + overdraw), outB = normalB * (pointB.weight + overdraw);
    const Engine::Color edgeA = pointA.Transparent(), edgeB = pointB.Transparent();
    auto at = [](const Engine::Vector2& p) { return Engine::Vector3(p.x, p.y, 0.0f); };
    const int v = geometry.AddVertex(at(a + inA), pointA.color);
    geometry.AddVertex(at(a - inA), pointA.color);
    geometry.AddVertex(at(b + inB), pointB.color);
    geometry.AddVertex(at(b - inB), pointB.color);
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

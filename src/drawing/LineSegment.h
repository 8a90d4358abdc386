#pragma once

#include "src/drawing/LinePoint.h"

#include "engine/core/math/Vector2.h"

namespace PelkDrawing {

class LineGeometry;

// One piece of a stroke between two points: a body quad with a feathered edge on either side. Its start takes
// the direction of the piece before it, so consecutive quads share their edge.
struct LineSegment {
    static constexpr int VertexCount = 8;
    static constexpr int IndexCount = 18;

    Engine::Vector2 NormalA;
    Engine::Vector2 NormalB;
    float Overdraw = 0.0f;
    LinePoint PointA;
    LinePoint PointB;

    void Reset(float fringe) {
        *this = LineSegment();
        Overdraw = fringe;
    }
    void Update(const LinePoint& a, const LinePoint& b);
    void Apply(LineGeometry& geometry) const;

    // The unit left normal of a to b; zero when they (nearly) coincide.
    static Engine::Vector2 LeftNormal(const Engine::Vector2& a, const Engine::Vector2& b) {
        return Engine::Vector2(a.y - b.y, b.x - a.x).Normalized();
    }
};

} // namespace PelkDrawing

#pragma once

#include "src/drawing/LinePoint.h"

namespace PelkDrawing {

class LineGeometry;

// A round, feathered disc at a point: the ends of a stroke and its sharp turns.
struct LineCap {
    static constexpr int Slices = 30;
    static constexpr int VertexCount = Slices * 5;
    static constexpr int IndexCount = Slices * 9;

    float Overdraw = 0.0f;
    LinePoint Point;

    void Reset(float fringe) {
        Overdraw = fringe;
        Point = LinePoint();
    }
    void Update(const LinePoint& at) { Point = at; }
    void Apply(LineGeometry& geometry) const;
};

} // namespace PelkDrawing

#pragma once

#include "src/drawing/LinePoint.h"

namespace PelkDrawing {

class LineGeometry;

// A round, feathered disc at a point: the ends of a stroke and its sharp turns.
struct LineCap {
    static constexpr int Slices = 30;
    static constexpr int VertexCount = Slices * 5;
    static constexpr int IndexCount = Slices * 9;

    float overdraw = 0.0f;
    LinePoint point;

    void Reset(float fringe) {
        overdraw = fringe;
        point = LinePoint();
    }
    void Update(const LinePoint& at) { point = at; }
    void Apply(LineGeometry& geometry) const;
};

} // namespace PelkDrawing

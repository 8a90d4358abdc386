#pragma once

#include "src/drawing/LineCap.h"
#include "src/drawing/LineGeometry.h"
#include "src/drawing/LineSegment.h"

#include "engine/core/math/Vector2.h"

#include <vector>

namespace DrawingTests {

// What a render put into the geometry, block by block: a cap repeats its centre as the first vertex of every
// slice, a segment is eight vertices of a quad and its two fringes.
struct GeometryCensus {
    std::vector<Engine::Vector2> capCentres;
    int segments = 0;
    // Segments whose body has no width at one end (a pinch).
    int pinched = 0;

    explicit GeometryCensus(const PelkDrawing::LineGeometry& geometry) {
        const auto& v = geometry.Vertices();
        const int count = geometry.VertexCount();
        for (int i = 0; i < count;) {
            const bool cap = i + 10 < count && v[static_cast<size_t>(i)] == v[static_cast<size_t>(i + 5)] &&
                             v[static_cast<size_t>(i)] == v[static_cast<size_t>(i + 10)];
            if (cap) {
                capCentres.push_back({v[static_cast<size_t>(i)].x, v[static_cast<size_t>(i)].y});
                i += PelkDrawing::LineCap::VertexCount;
                continue;
            }
            const auto width = [&](int a, int b) {
                return (v[static_cast<size_t>(i + a)] - v[static_cast<size_t>(i + b)]).Magnitude();
            };
            if (width(0, 1) < 1e-4f || width(2, 3) < 1e-4f) ++pinched;
            ++segments;
            i += PelkDrawing::LineSegment::VertexCount;
        }
    }
    int Caps() const { return static_cast<int>(capCentres.size()); }
};

} // namespace DrawingTests

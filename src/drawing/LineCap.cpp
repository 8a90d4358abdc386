/*
 * Turns a cap's point into thirty slices, each a solid triangle from the centre out to the
 * half-width plus two triangles that fade to alpha 0 across the Overdraw ring. The unit directions
 * are computed once and shared by every cap. Apply appends after whatever the geometry already
 * holds, so caps and segments can fill one mesh.
 */
#include "src/drawing/LineCap.h"

#include "src/drawing/LineGeometry.h"

#include <array>
#include <cmath>

namespace PelkDrawing {

namespace {

// Unit vectors at (k - 1) x 360/29 degrees for k = 0 .. 30: thirty slices, one more than a full turn, so the
// first slice starts one step below 0.
const std::array<Engine::Vector2, LineCap::Slices + 1>& Directions() {
    static const auto table = [] {
        std::array<Engine::Vector2, LineCap::Slices + 1> directions{};
        const float step = 360.0f / 29.0f * 3.14159265358979f / 180.0f;
        for (int k = 0; k <= LineCap::Slices; ++k) {
            const float angle = static_cast<float>(k - 1) * step;
            directions[static_cast<size_t>(k)] = {std::cos(angle), std::sin(angle)};
        }
        return directions;
    }();
    return table;
}

} // namespace

void LineCap::Apply(LineGeometry& geometry) const {
    // Room has to be reserved first: AddVertex and AddTriangle write by index and never grow the
    // arrays.
    geometry.AddColorCapacity(VertexCount);
    geometry.AddTriangleCapacity(IndexCount);
    geometry.AddVertexCapacity(VertexCount);
    const auto& directions = Directions();
    const Engine::Vector2 c = Point.Position;
    const float w = Point.Weight, outer = Point.Weight + Overdraw;
    const Engine::Color edge = Point.Transparent();
    // A slice shares no vertices with its neighbours, so slice 2 starts ten entries after the
    // cap's first vertex.
    for (int k = 0; k < Slices; ++k) {
        const Engine::Vector2 d0 = directions[static_cast<size_t>(k)], d1 = directions[static_cast<size_t>(k + 1)];
        const int first = geometry.AddVertex({c.x, c.y, 0.0f}, Point.Color);
        geometry.AddVertex({c.x + d0.x * w, c.y + d0.y * w, 0.0f}, Point.Color);
        geometry.AddVertex({c.x + d1.x * w, c.y + d1.y * w, 0.0f}, Point.Color);
        geometry.AddVertex({c.x + d0.x * outer, c.y + d0.y * outer, 0.0f}, edge);
        geometry.AddVertex({c.x + d1.x * outer, c.y + d1.y * outer, 0.0f}, edge);
        geometry.AddTriangle(first, first + 1, first + 2);
        geometry.AddTriangle(first + 3, first + 4, first + 1);
        geometry.AddTriangle(first + 1, first + 4, first + 2);
    }
}

} // namespace PelkDrawing

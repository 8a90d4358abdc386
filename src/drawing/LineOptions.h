#pragma once

namespace PelkDrawing {

// How a stroke's width follows the finger's speed. Speeds are in parent-space units per second, widths are
// half-widths in the same units.
struct LineOptions {
    float Overdraw = 0.01f; // the fading fringe beyond the half-width
    float VelocityMax = 150.0f;
    float VelocityMin = 10.0f;
    float VelocitySmoothing = 0.2f; // weight of the newest speed sample, 0..1
    float WeightMax = 0.2f;
    float WeightMin = 0.1f;

    // The authoring defaults above.
    void Reset() { *this = LineOptions(); }

    bool operator==(const LineOptions&) const = default;
};

} // namespace PelkDrawing

/*
 * Turns the positions of one touch into a smooth stroke of varying width. Begin, Move and End turn
 * positions into points whose weight follows the touch's velocity, and mark the line dirty.
 * OnRender bends the collected points into curves, writes segments and caps into the geometry, and
 * then keeps just the points the next curve needs. A stroke is thus drawn piece by piece, and
 * Begin must come first, since it resets the velocity, cap and segment left by the stroke before.
 */
#include "src/drawing/Line.h"

#include "src/drawing/DrawingSurface.h"
#include "src/drawing/LineGeometry.h"
#include "src/touch/CameraUtils.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace PelkDrawing {

void Line::OnTouchBegan(const DrawingSurface& surface, const Engine::Color& color, const PelkTouch::Touch& touch,
                        const LineOptions& options) {
    Begin(PointPosition(surface, touch), color, options);
}

void Line::OnTouchMoved(const DrawingSurface& surface, const Engine::Color& color, const PelkTouch::Touch& touch,
                        const LineOptions& options) {
    Move(PointPosition(surface, touch), color, options, Engine::Time::DeltaTime());
}

void Line::OnTouchEnded(const DrawingSurface& surface, const Engine::Color& color, const PelkTouch::Touch& touch,
                        const LineOptions& options) {
    End(PointPosition(surface, touch), color, options, Engine::Time::DeltaTime());
}

void Line::Begin(const Engine::Vector2& position, const Engine::Color& color, const LineOptions& options) {
    // Only the first stroke reserves memory; clear() keeps the capacity, so later strokes reuse
    // it.
    if (m_Points.capacity() == 0) {
        m_Points.reserve(InitialPointCapacity);
        m_SmoothPoints.reserve(InitialSmoothPointCapacity);
    }
    m_Points.clear();
    m_SmoothPoints.clear();
    // The reset comes before AddPoint because Weight reads the velocity's factor.
    m_Velocity.Reset(position, options.VelocityMin, options.VelocityMax, options.VelocitySmoothing);
    m_Cap.Reset(options.Overdraw);
    m_Segment.Reset(options.Overdraw);
    AddPoint({color, position, Weight(options)});
    // A lone point has no segment, so the cap is what makes a tap visible.
    m_CapRequired = true;
    m_IsDirty = true;
    m_LastRenderedPoint = position;
}

void Line::Move(const Engine::Vector2& position, const Engine::Color& color, const LineOptions& options,
                float deltaTime) {
    m_Velocity.Update(position, deltaTime);
    AddPoint({color, position, Weight(options)});
}

void Line::End(const Engine::Vector2& position, const Engine::Color& color, const LineOptions& options,
               float deltaTime) {
    Move(position, color, options, deltaTime);
    m_CapRequired = true;
    // The last position may be too close to be added, so the line is marked dirty here to get its
    // end cap drawn anyway.
    m_IsDirty = true;
}

float Line::Weight(const LineOptions& options) const {
    // Factor 0 gives WeightMin and 1 gives WeightMax; with weights 2 to 10, a factor of 0.25 gives
    // 4.
    return options.WeightMin + (options.WeightMax - options.WeightMin) * m_Velocity.Factor();
}

void Line::AddPoint(const LinePoint& point) {
    // The distance is measured from the last kept point, so slow movement adds up until it passes
    // the limit. A distance equal to the limit is still dropped.
    if (!m_Points.empty() && Engine::Vector2::Distance(point.Position, m_Points.back().Position) <= MinPointDistance)
        return;
    m_Points.push_back(point);
    m_IsDirty = true;
}

void Line::GenerateSmoothPoints() {
    m_SmoothPoints.clear();
    // Each three neighbouring points give one curve from the middle of the first pair to the
    // middle of the second, pulled towards the point between. The next curve starts where this one
    // ends, so the joins are smooth. Fewer than three points give none.
    for (size_t k = 2; k < m_Points.size(); ++k) {
        const LinePoint& p0 = m_Points[k - 2];
        const LinePoint& p1 = m_Points[k - 1];
        const LinePoint& p2 = m_Points[k];
        const Engine::Vector2 m0 = (p0.Position + p1.Position) * 0.5f, m1 = (p1.Position + p2.Position) * 0.5f;
        const float w0 = (p0.Weight + p1.Weight) * 0.5f, w1 = (p1.Weight + p2.Weight) * 0.5f;
        // The step count is the distance cut to a whole number from 1 to 8. Points (0,0), (4,0),
        // (4,4) have middles (2,0) and (4,2), about 2.83 apart, so n is 2 and three points result,
        // the middle one at (3.5,0.5).
        const int n = static_cast<int>(std::clamp(Engine::Vector2::Distance(m0, m1), 1.0f, 8.0f));
        for (int i = 0; i <= n; ++i) {
            const float s = static_cast<float>(i) / static_cast<float>(n);
            m_SmoothPoints.push_back({Engine::Color::LerpUnclamped(p0.Color, p2.Color, s),
                                      GetBezierPosition(m0, p1.Position, m1, s),
                                      GetBezierWeight(w0, p1.Weight, w1, s)});
        }
    }
}

void Line::OnRender(LineGeometry& geometry) {
    if (!m_IsDirty || m_Points.empty()) return;
    GenerateSmoothPoints();
    // One or two points make no curve and are drawn as they are, as a dot or a straight piece.
    const std::vector<LinePoint>& drawn = m_SmoothPoints.empty() ? m_Points : m_SmoothPoints;
    if (m_CapRequired) {
        m_Cap.Update(drawn.back());
        m_Cap.Apply(geometry);
    }
    for (size_t i = 1; i < drawn.size(); ++i) {
        // Consecutive curves share their join point; a piece without a direction would give the next one a
        // zero normal and pinch the stroke there, so it is skipped and the direction before it carries on.
        if (Engine::Vector2::Distance(drawn[i - 1].Position, drawn[i].Position) <= 1e-5f) continue;
        m_Segment.Update(drawn[i - 1], drawn[i]);
        m_Segment.Apply(geometry);
        // A negative product means the normals are more than 90 degrees apart; a cap at the shared
        // point covers such a sharp turn.
        if (Engine::Vector2::Dot(m_Segment.NormalA, m_Segment.NormalB) < 0.0f) {
            m_Cap.Update(drawn[i - 1]);
            m_Cap.Apply(geometry);
        }
    }
    if (m_Points.size() > 2) {
        // The last two points stay because the next curve starts at their middle, exactly where
        // this one ended. After P0 to P4, P3 and P4 remain, and P5 continues from between them.
        m_Points.erase(m_Points.begin(), m_Points.end() - 2);
        m_LastRenderedPoint = m_SmoothPoints.back().Position;
    }
    m_CapRequired = false;
    m_IsDirty = false;
}

Engine::Vector2 Line::PointPosition(const DrawingSurface& surface, const PelkTouch::Touch& touch) {
    const Engine::Transform* transform = surface.GetTransform();
    Engine::Vector3 world = PelkTouch::CameraUtils::TouchToWorldPoint(touch, transform, surface.Camera());
    world.z = 0.0f;
    // The parent's space is used rather than the surface's own, so the scale set by
    // InitializeSurface does not distort the stroke. Without a parent, world coordinates serve
    // directly.
    if (const Engine::Transform* parent = transform->Parent()) world = parent->InverseTransformPoint(world);
    return {world.x, world.y};
}

Engine::Vector2 Line::GetBezierPosition(const Engine::Vector2& a, const Engine::Vector2& b, const Engine::Vector2& c,
                                        float t) {
    const float u = 1.0f - t;
    // The curve starts at a and ends at c but is only drawn towards b: at t = 0.5 the shares are
    // 0.25, 0.5 and 0.25.
    return a * (u * u) + b * (2.0f * t * u) + c * (t * t);
}

float Line::GetBezierWeight(float a, float b, float c, float t) {
    const float u = 1.0f - t;
    return a * u * u + b * 2.0f * t * u + c * t * t;
}

} // namespace PelkDrawing

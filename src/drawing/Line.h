#pragma once

#include "src/drawing/LineCap.h"
#include "src/drawing/LineOptions.h"
#include "src/drawing/LinePoint.h"
#include "src/drawing/LineSegment.h"
#include "src/drawing/LineVelocity.h"

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"

#include <vector>

namespace PelkTouch {
class Touch;
} // namespace PelkTouch

namespace PelkDrawing {

class DrawingSurface;
class LineGeometry;

// One finger's stroke. Touch positions become points (too-close ones dropped) whose half-width follows the
// finger's smoothed speed; each render smooths the points that are new since the last one with quadratic
// curves through their midpoints and adds their triangles to the geometry. The point arrays are made at the
// first touch and reused by every later stroke of the line; they grow when more points than usual arrive
// between two renders.
class Line {
public:
    static constexpr int InitialPointCapacity = 16;
    static constexpr int InitialSmoothPointCapacity = 1024;
    // Closer points are dropped.
    static constexpr float MinPointDistance = 0.01f;

    void OnTouchBegan(const DrawingSurface& surface, const Engine::Color& color, const PelkTouch::Touch& touch,
                      const LineOptions& options);
    void OnTouchMoved(const DrawingSurface& surface, const Engine::Color& color, const PelkTouch::Touch& touch,
                      const LineOptions& options);
    void OnTouchEnded(const DrawingSurface& surface, const Engine::Color& color, const PelkTouch::Touch& touch,
                      const LineOptions& options);

    // The same steps with positions in the surface parent's space; the moves take the frame time.
    void Begin(const Engine::Vector2& position, const Engine::Color& color, const LineOptions& options);
    void Move(const Engine::Vector2& position, const Engine::Color& color, const LineOptions& options, float deltaTime);
    void End(const Engine::Vector2& position, const Engine::Color& color, const LineOptions& options, float deltaTime);

    // Adds what is new since the last render; nothing when nothing is.
    void OnRender(LineGeometry& geometry);
    void AddPoint(const LinePoint& point);
    void GenerateSmoothPoints();

    // The touch's point on the surface, in the space of the surface's parent.
    static Engine::Vector2 PointPosition(const DrawingSurface& surface, const PelkTouch::Touch& touch);
    static Engine::Vector2 GetBezierPosition(const Engine::Vector2& a, const Engine::Vector2& b,
                                             const Engine::Vector2& c, float t);
    static float GetBezierWeight(float a, float b, float c, float t);

    const std::vector<LinePoint>& Points() const { return m_Points; }
    int PointCount() const { return static_cast<int>(m_Points.size()); }
    const std::vector<LinePoint>& SmoothPoints() const { return m_SmoothPoints; }
    int SmoothPointCount() const { return static_cast<int>(m_SmoothPoints.size()); }
    bool IsDirty() const { return m_IsDirty; }
    bool CapRequired() const { return m_CapRequired; }
    const LineVelocity& Velocity() const { return m_Velocity; }
    const LineSegment& Segment() const { return m_Segment; }
    Engine::Vector2 LastRenderedPoint() const { return m_LastRenderedPoint; }
    void SetLastRenderedPoint(const Engine::Vector2& point) { m_LastRenderedPoint = point; }

private:
    float Weight(const LineOptions& options) const;

    LineCap m_Cap;
    bool m_CapRequired = false;
    bool m_IsDirty = false;
    std::vector<LinePoint> m_Points;
    LineSegment m_Segment;
    std::vector<LinePoint> m_SmoothPoints;
    LineVelocity m_Velocity;
    Engine::Vector2 m_LastRenderedPoint;
};

} // namespace PelkDrawing

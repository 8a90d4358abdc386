/*
 * Steps through a fixed number of evenly spaced t values and asks the curve for the point at each
 * one. The number is settled at construction, while the points are evaluated on demand in Current.
 */
#include "src/game/terrain/TileCurvePointsEnumerator.h"

#include "src/game/terrain/TileCurve.h"

#include "engine/core/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Aerivo::Terrain {

TileCurvePointsEnumerator::TileCurvePointsEnumerator(TileCurve* curve, float resolution, Engine::Vector2 range)
    : m_Tile(curve) {
    float start = Engine::Mathf::Clamp01(range.x);
    float end = Engine::Mathf::Clamp01(range.y);
    if (end < start) std::swap(start, end);
    m_Range = {start, end};
    // The length is the straight distance between the anchors. For example, length 50, resolution
    // 1 and range 0 to 0.5 give 25 points.
    const double count = std::ceil(static_cast<double>(curve->Distance()) * resolution * (end - start));
    // A non-finite or negative resolution samples nothing.
    m_Count = std::isfinite(count) && count > 0 ? static_cast<int>(std::min(count, 1e7)) : 0;
}

// The index stops at m_Count, so further calls after the end keep returning false.
bool TileCurvePointsEnumerator::MoveNext() {
    if (m_Index < m_Count) ++m_Index;
    return m_Index < m_Count;
}

Engine::Vector2 TileCurvePointsEnumerator::Current() const {
    // One point has no spacing: it lies at the range start.
    const float along = m_Count > 1 ? Engine::Mathf::Clamp01(static_cast<float>(m_Index) / (m_Count - 1)) : 0.0f;
    TileCurve* curve = m_Tile.Get();
    if (!curve) return {};
    return curve->PointAt(m_Range.x + (m_Range.y - m_Range.x) * along);
}

void TileCurvePointsEnumerator::Reset() {
    m_Index = -1;
}

} // namespace Aerivo::Terrain

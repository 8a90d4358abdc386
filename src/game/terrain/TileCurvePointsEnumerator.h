#pragma once

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"

namespace Aerivo::Terrain {

class TileCurve;

// Evenly spaced points of a curve over a part of it in t: the first at the range start, the last at its end.
// Use: `while (points.MoveNext()) use(points.Current());`.
class TileCurvePointsEnumerator {
public:
    // The range is clamped to [0, 1] and put in order; Count = ceil(length x resolution x range length).
    TileCurvePointsEnumerator(TileCurve* curve, float resolution, Engine::Vector2 range);
    virtual ~TileCurvePointsEnumerator() = default;

    virtual bool MoveNext();
    // The curve's point at the current index. A single point lies at the range start.
    virtual Engine::Vector2 Current() const;
    virtual void Reset();

    TileCurve* Tile() const { return m_Tile.Get(); }
    Engine::Vector2 Range() const { return m_Range; }
    int Count() const { return m_Count; }
    int Index() const { return m_Index; }

private:
    Engine::Ref<TileCurve> m_Tile;
    Engine::Vector2 m_Range;
    int m_Count = 0;
    int m_Index = -1;
};

} // namespace Aerivo::Terrain

#pragma once

#include "engine/core/math/Vector3.h"

namespace PelkPlayset::Utils {

// The closest point of a cubic Bezier curve to a point, by halving the parameter interval.
class CubicBezierCurveUtil {
public:
    // The parameter in [0, 1] whose curve point is closest to pos, to within paramThreshold.
    static float GetClosestParam(const Engine::Vector3& pos, const Engine::Vector3& p0, const Engine::Vector3& p1,
                                 const Engine::Vector3& p2, const Engine::Vector3& p3, float paramThreshold);
    // Halves [beginT, endT] toward the nearer of its quarter points until it is no wider than thresholdT, and
    // returns the middle of what is left. A local search: on a curve that comes near pos twice it may miss the
    // closer pass. It also stops once the middle no longer lies strictly between the ends (float resolution
    // reached, or a threshold of 0, below 0 or NaN, which would never be met).
    static float GetClosestParamRec(const Engine::Vector3& pos, const Engine::Vector3& p0, const Engine::Vector3& p1,
                                    const Engine::Vector3& p2, const Engine::Vector3& p3, float beginT, float endT,
                                    float thresholdT);
};

} // namespace PelkPlayset::Utils

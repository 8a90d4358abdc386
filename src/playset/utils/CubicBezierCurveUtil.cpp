/*
 * Finds the closest curve parameter with a loop that compares two sample distances per pass and
 * discards half of the interval.
 */
#include "src/playset/utils/CubicBezierCurveUtil.h"

#include "src/utils/MathUtil.h"

namespace PelkPlayset::Utils {

using Engine::Vector3;

float CubicBezierCurveUtil::GetClosestParam(const Vector3& pos, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                            const Vector3& p3, float paramThreshold) {
    return GetClosestParamRec(pos, p0, p1, p2, p3, 0.0f, 1.0f, paramThreshold);
}

float CubicBezierCurveUtil::GetClosestParamRec(const Vector3& pos, const Vector3& p0, const Vector3& p1,
                                               const Vector3& p2, const Vector3& p3, float beginT, float endT,
                                               float thresholdT) {
    for (;;) {
        const float mid = (beginT + endT) * 0.5f;
        // At most the threshold wide, so a threshold of 1 or more answers 0.5 without evaluating the curve.
        if (endT - beginT <= thresholdT) return mid;
        if (!(beginT < mid && mid < endT)) return mid;
        const float a = (beginT + mid) * 0.5f;
        const float b = (mid + endT) * 0.5f;
        // Squared lengths order the same way as lengths, so no square root is needed.
        const float toA = (pos - PelkUtils::MathUtil::Bezier(p0, p1, p2, p3, a)).SqrMagnitude();
        const float toB = (pos - PelkUtils::MathUtil::Bezier(p0, p1, p2, p3, b)).SqrMagnitude();
        // From [0, 1] the samples are 0.25 and 0.75; if 0.25 is nearer, [0, 0.5] remains. A tie
        // keeps the upper half. With a threshold of 0.1, four halvings leave a width of 0.0625.
        if (toA < toB)
            endT = mid;
        else
            beginT = mid;
    }
}

} // namespace PelkPlayset::Utils

#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "src/utils/Polar.h"
#include "src/utils/Spherical.h"

namespace PelkUtils {

// Angle and period wrapping, Bezier curves, coordinate conversions and a Gaussian. Angles in degrees
// unless said otherwise.
class MathUtil {
public:
    static constexpr float SQRT_TWO_PI = 2.5066283f;

    // In (shift - |period|/2, shift + |period|/2].
    static float WrappedPeriodic(float t, float period, float shift);
    static float WrappedPeriodic(float t, float period) { return WrappedPeriodic(t, period, 0.0f); }
    // In (-180, 180].
    static float WrappedAngle(float degrees) { return WrappedPeriodic(degrees, 360.0f, 0.0f); }
    // In (0, 360]; 0 gives 360.
    static float PositiveAngle(float degrees) { return WrappedPeriodic(degrees, 360.0f, 180.0f); }

    static Engine::Vector3 Bezier(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                  float t);
    static Engine::Vector3 Bezier(const Engine::Vector3& p0, const Engine::Vector3& p1, const Engine::Vector3& p2,
                                  const Engine::Vector3& p3, float t);
    static Engine::Vector3 BezierTangent(const Engine::Vector3& p0, const Engine::Vector3& p1,
                                         const Engine::Vector3& p2, const Engine::Vector3& p3, float t);

    // -1 or +1 with equal chance, from the shared random generator.
    static float RandomSign();
    // The unsigned angle (0..180) with the sign of (from x to) . positiveAxis; 0 for parallel vectors.
    static float SignedAngle(const Engine::Vector3& from, const Engine::Vector3& to,
                             const Engine::Vector3& positiveAxis);
    static float SignedAngle(const Engine::Vector3& from, const Engine::Vector3& to) {
        return SignedAngle(from, to, Engine::Vector3(0.0f, 0.0f, 1.0f));
    }

    static Engine::Vector2 PolarToCartesian(const Polar& polar);
    static Polar CartesianToPolar(const Engine::Vector2& point);
    static Engine::Vector3 SphericalToCartesian(const Spherical& spherical);
    static Engine::Vector3 SphericalToCartesian(float radius, float theta, float phi);
    static Spherical CartesianToSpherical(const Engine::Vector3& point);

    static float Gaussian01(float x);
    static float Gaussian(float mean, float standardDeviation, float x);
};

} // namespace PelkUtils

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector3.h"

#include <gtest/gtest.h>

// The critically damped approach the game's values, angles and camera move by: it never passes its target, even
// with a velocity that would carry it past.
namespace {

using Engine::Mathf;
using Engine::Vector3;

constexpr float Frame = 1.0f / 60.0f;

TEST(SmoothDamp, AValueNeverPassesItsTarget) {
    for (float velocity : {0.0f, 200.0f}) {
        SCOPED_TRACE(velocity);
        float value = 0.0f;
        for (int i = 0; i < 300; ++i) {
            value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Frame);
            ASSERT_LE(value, 10.0f);
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f);
    }
}

TEST(SmoothDamp, AnAngleTakesTheShortWayAcross180) {
    // 170 to -170 is 20 degrees forward: toward 190, never past it and never back below 170.
    float angle = 170.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 300; ++i) {
        angle = Mathf::SmoothDampAngle(angle, -170.0f, velocity, 0.2f, Frame);
        ASSERT_GE(angle, 170.0f);
        ASSERT_LE(angle, 190.0f);
    }
    EXPECT_NEAR(angle, 190.0f, 1e-3f);
}

TEST(SmoothDamp, AVectorNeverPassesItsTarget) {
    const Vector3 start(0, 0, -10);
    const Vector3 target(5, 3, -10);
    Vector3 position = start;
    Vector3 velocity(300, 100, 0);
    for (int i = 0; i < 300; ++i) {
        const Vector3 before = position;
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 40.0f, Frame);
        ASSERT_LE(Vector3::Dot(target - before, position - target), 0.0f) << i;
    }
    EXPECT_NEAR((position - target).Magnitude(), 0.0f, 1e-3f);
}

} // namespace

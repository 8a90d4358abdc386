#pragma once

#include "engine/core/math/AnimationCurve.h"
#include "engine/core/math/Mathf.h"

namespace Branding::Ulmatra {

// The clock of the fader and the scaler: a timer running at `speed` over 0..2, read through the curve as a
// ping-pong over 0..1.
struct CurveClock {
    static float Advance(float& timer, float deltaTime, float speed, const Engine::AnimationCurve& curve) {
        timer += deltaTime * speed;
        if (timer > 2.0f) timer -= 2.0f;
        return curve.Evaluate(Engine::Mathf::PingPong(timer, 1.0f));
    }
};

} // namespace Branding::Ulmatra

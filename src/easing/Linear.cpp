/*
 * Implements the public linear forms through the engine's Lerp functions, one for floats and one
 * for vectors.
 */
#include "src/easing/Linear.h"

#include "engine/core/math/Mathf.h"

namespace PelkEasing {

float Linear::EaseIn(float a, float b, float t) {
    return Engine::Mathf::Lerp(a, b, t);
}

Engine::Vector3 Linear::EaseIn(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
    return Engine::Vector3::Lerp(a, b, t);
}

} // namespace PelkEasing

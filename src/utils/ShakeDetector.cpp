/*
 * Compares each physics step's accelerometer reading with a running low-pass of the readings and
 * raises an event when they differ enough.
 */
#include "src/utils/ShakeDetector.h"

#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/input/Input.h"

ENGINE_TYPE(PelkUtils::ShakeDetector, "PelkUtils.ShakeDetector") {
    type.Base<Engine::Behaviour>().Field("m_ShakeAllowance", &Self::m_ShakeAllowance);
}

namespace PelkUtils {

void ShakeDetector::Start() {
    m_LowPassFilterFactor = 1.0f / 60.0f;
    m_LowPassValue = Engine::Input::Acceleration();
}

void ShakeDetector::FixedUpdate() {
    const Engine::Vector3 acceleration = Engine::Input::Acceleration();
    // The filter moves first, so at factor 1/60 a jump of length 3 leaves 2.95, squared about
    // 8.70.
    m_LowPassValue = Engine::Vector3::Lerp(m_LowPassValue, acceleration, Engine::Mathf::Clamp01(m_LowPassFilterFactor));
    if ((acceleration - m_LowPassValue).SqrMagnitude() >= m_ShakeAllowance) m_ShakeDetected.Raise(this);
}

} // namespace PelkUtils

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkUtils {

// Raises ShakeDetected at every physics step in which the accelerometer reading leaves its low-passed
// value by at least ShakeAllowance (squared length, in g squared).
class ShakeDetector : public Engine::Behaviour {
public:
    Engine::EventSink<ShakeDetector*> ShakeDetected() { return m_ShakeDetected; }

    float ShakeAllowance() const { return m_ShakeAllowance; }
    void SetShakeAllowance(float allowance) { m_ShakeAllowance = allowance; }
    float LowPassFilterFactor() const { return m_LowPassFilterFactor; }
    void SetLowPassFilterFactor(float factor) { m_LowPassFilterFactor = factor; }
    Engine::Vector3 LowPassValue() const { return m_LowPassValue; }
    void SetLowPassValue(const Engine::Vector3& value) { m_LowPassValue = value; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    Engine::Event<ShakeDetector*> m_ShakeDetected;

    ENGINE_TYPE_ACCESS(ShakeDetector);

    float m_ShakeAllowance = 5.0f;
    float m_LowPassFilterFactor = 1.0f / 60.0f;
    Engine::Vector3 m_LowPassValue;
};

} // namespace PelkUtils

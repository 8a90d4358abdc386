#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Utility {

// Swings its object about z: every frame the phase moves on by the frame time x Frequency and the world rotation
// becomes OriginalAngle + sin(phase) x AngleAmount degrees.
class RotateOscillation : public Engine::Behaviour {
public:
    float OriginalAngle() const { return m_OriginalAngle; }
    float AngleAmount() const { return m_AngleAmount; }
    float CurrentValue() const { return m_CurrentValue; }
    void SetCurrentValue(float phase) { m_CurrentValue = phase; }

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(RotateOscillation);

    float m_OriginalAngle = 270.0f;
    float m_AngleAmount = 45.0f;
    // Phase per second.
    float m_Frequency = 1.0f;
    Engine::Ref<Engine::Transform> m_Transform;
    float m_CurrentValue = 0.0f;
};

} // namespace Aerivo::Utility

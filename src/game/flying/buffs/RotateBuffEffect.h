#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

namespace Aerivo::Flying::Buffs {

// Spins the plane about its forward axis with its flight held, until the total turn is done (counter-clockwise
// while it flies left, clockwise while it flies right); a spin that finds the flight already held ends at once.
class RotateBuffEffect : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(RotateBuffEffect);

public:
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
    void OnBuffEffectUpdate(IBuff* buff, IBuffable* target) override;
    void OnBuffEffectEnd(IBuff* buff, IBuffable* target) override;

    float TotalRotation() const { return m_TotalRotation; }
    void SetTotalRotation(float degrees) { m_TotalRotation = degrees; }
    float RotationSpeed() const { return m_RotationSpeed; }
    void SetRotationSpeed(float degreesPerSecond) { m_RotationSpeed = degreesPerSecond; }
    float RotatedAmount() const { return m_RotatedAmount; }

private:
    float m_TotalRotation = 720.0f;
    float m_RotationSpeed = 360.0f; // degrees per second
    float m_RotatedAmount = 0.0f;
};

} // namespace Aerivo::Flying::Buffs

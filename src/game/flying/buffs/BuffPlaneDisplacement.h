#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

namespace Aerivo::Flying::Buffs {

// Pushes the target along the up direction of whatever gave the buff, every frame (vertically only when the x
// force is off).
class BuffPlaneDisplacement : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(BuffPlaneDisplacement);

public:
    void OnBuffEffectUpdate(IBuff* buff, IBuffable* target) override;

    float DisplacementForce() const { return m_DisplacementForce; }
    void SetDisplacementForce(float force) { m_DisplacementForce = force; }
    bool XAxisForceEnabled() const { return m_XAxisForceEnabled; }
    void SetXAxisForceEnabled(bool enabled) { m_XAxisForceEnabled = enabled; }

private:
    float m_DisplacementForce = 5.0f;
    bool m_XAxisForceEnabled = true;
};

} // namespace Aerivo::Flying::Buffs

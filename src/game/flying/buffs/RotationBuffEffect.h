#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"
#include "src/utils/ParameterizedFloat.h"

namespace Aerivo::Flying::Buffs {

// A heading offset that follows an authored curve of the game time (since the game began, not the buff).
class RotationBuffEffect : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(RotationBuffEffect);

public:
    BuffEffect Affects() override { return BuffEffect::RotationOffset; }
    float RotationOffset() override;

    PelkUtils::ParameterizedFloat& Rotation() { return m_Rotation; }

private:
    PelkUtils::ParameterizedFloat m_Rotation;
};

} // namespace Aerivo::Flying::Buffs

#pragma once

#include "src/game/flying/buffs/BuffLifeMode.h"

#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying::Buffs {

// The life an effect is authored with: its mode and a value, seconds for Time and uses for Usage.
class BuffLife {
    ENGINE_TYPE_ACCESS(BuffLife);

public:
    virtual ~BuffLife() = default;
    virtual BuffLifeMode Mode() const { return m_Mode; }
    virtual void SetMode(BuffLifeMode mode) { m_Mode = mode; }
    virtual float Value() const { return m_Value; }
    virtual void SetValue(float value) { m_Value = value; }

private:
    BuffLifeMode m_Mode = BuffLifeMode::Permanent;
    float m_Value = 10.0f; // authored in [0, 50]
};

} // namespace Aerivo::Flying::Buffs

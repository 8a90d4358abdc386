#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"
#include "src/game/flying/buffs/IBuff.h"
#include "src/game/flying/buffs/IBuffable.h"

namespace Aerivo::Flying::Buffs {

// Tilts the target's heading away from whatever gave the buff: more the farther it is sideways, up to the angle
// at the radius. The source is read at every call, so a refresh from elsewhere moves the centre.
class BuffTiltPlane : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(BuffTiltPlane);

public:
    BuffEffect Affects() override { return BuffEffect::RotationOffset; }
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
    // 0 without a source or with a radius of 0 or less.
    float RotationOffset() override;

    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius; }
    float Angle() const { return m_Angle; }
    void SetAngle(float angle) { m_Angle = angle; }
    IBuffable* Target() const { return m_Target.Get(); }
    IBuff* Buff() const { return m_Buff.Get(); }

private:
    float m_Radius = 0.0f;
    float m_Angle = 30.0f;
    Engine::Ref<IBuffable> m_Target;
    Engine::Ref<IBuff> m_Buff;
};

} // namespace Aerivo::Flying::Buffs

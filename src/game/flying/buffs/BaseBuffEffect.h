#pragma once

#include "src/game/flying/buffs/BuffLife.h"
#include "src/game/flying/buffs/IBuffEffect.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Flying::Buffs {

// The base of every effect kind: the authored life and its run-time end time and uses. Start and refresh refresh
// the life (a kind that overrides them calls the base first); update and end do nothing; a use costs one use.
class BaseBuffEffect : public Engine::Behaviour, public IBuffEffect {
    ENGINE_TYPE_ACCESS(BaseBuffEffect);

public:
    virtual BuffLife& Life() { return m_Life; }
    // The effect's own transform, looked up once.
    virtual Engine::Transform* Transform();

    BuffEffect Affects() override { return BuffEffect::None; }
    bool BuffEffectHasExpired() override;
    void OnBuffEffectStart(IBuff* buff, IBuffable* target, Engine::Transform* source) override;
    void OnBuffEffectUpdate(IBuff* buff, IBuffable* target) override;
    void OnBuffEffectEnd(IBuff* buff, IBuffable* target) override;
    void OnBuffEffectRefresh(IBuff* buff, IBuffable* target, const Engine::GameObject* refreshingPrefab,
                             Engine::Transform* source) override;
    void UseBuffEffect() override { --m_UsesRemaining; }
    const Trails::PlaneTrailConfig* TrailConfig() override { return nullptr; }
    Engine::Asset<Engine::GameObject> WeaponAmmoPrefab() override { return nullptr; }
    float SpeedBoost() override { return 0.0f; }
    float AccelerationBoost() override { return 0.0f; }
    float RotationOffset() override { return 0.0f; }
    // The editor-default hook: the life back to its defaults.
    virtual void ResetToDefaults() { m_Life = BuffLife(); }

    // End time on the game clock and uses left; both grow, never shrink, with each refresh.
    float EndTime() const { return m_EndTime; }
    int UsesRemaining() const { return m_UsesRemaining; }

protected:
    // The end time becomes the later of itself and now + value, the uses the larger of themselves and the value
    // cut toward zero, whatever the mode: a refresh never shortens what is left.
    void RefreshLife();

private:
    BuffLife m_Life;
    float m_EndTime = 0.0f;
    int m_UsesRemaining = 0;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Flying::Buffs

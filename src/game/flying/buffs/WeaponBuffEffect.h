#pragma once

#include "src/game/flying/buffs/BaseBuffEffect.h"

namespace Aerivo::Flying::Buffs {

// Gives the plane ammunition to fire in place of its default bullet.
class WeaponBuffEffect : public BaseBuffEffect {
    ENGINE_TYPE_ACCESS(WeaponBuffEffect);

public:
    BuffEffect Affects() override { return BuffEffect::Weapon; }
    Engine::Asset<Engine::GameObject> WeaponAmmoPrefab() override { return m_AmmoPrefab; }
    void SetAmmoPrefab(Engine::Asset<Engine::GameObject> prefab) { m_AmmoPrefab = std::move(prefab); }

private:
    Engine::Asset<Engine::GameObject> m_AmmoPrefab;
};

} // namespace Aerivo::Flying::Buffs

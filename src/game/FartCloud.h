#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include "src/game/RotateTransform.h"

#include <vector>

namespace Aerivo {

// A cloud whose puffs break away one at a time, each left behind to shrink away; the cloud goes after the last.
class FartCloud : public Engine::Behaviour {
public:
    float ElapsedTime() const { return m_ElapsedTime; }
    // The puffs still attached (gathered on first use).
    const std::vector<Engine::Ref<RotateTransform>>& FartPuffs();

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(FartCloud);

    float m_DetachFartPuffTimeInterval = 0.2f;
    std::vector<Engine::Ref<RotateTransform>> m_FartPuffs;
    bool m_HasPuffs = false;
    float m_ElapsedTime = 0.0f;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo

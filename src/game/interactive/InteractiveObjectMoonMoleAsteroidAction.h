#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <vector>

namespace Engine {
class Transform;
}
namespace PelkMesh {
class MeshAnimator;
}

namespace Aerivo::Interactive {

// An asteroid with moles: each start pops a different mole up (plays its animator), every mole once per round.
class InteractiveObjectMoonMoleAsteroidAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    const std::vector<Engine::Ref<PelkMesh::MeshAnimator>>& MoonMoleMeshAnimators() const {
        return m_MoonMoleMeshAnimators;
    }
    void SetMoonMoleMeshAnimators(std::vector<Engine::Ref<PelkMesh::MeshAnimator>> animators) {
        m_MoonMoleMeshAnimators = std::move(animators);
    }
    Engine::Transform* Transform();
    // The shuffled choice over the moles, made at first use.
    PelkUtils::RandomArrayIndex& RandomArrayIndexMoonMole();

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;
    // Plays the next mole's animator; nothing without moles.
    void MoonMoleUp();

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectMoonMoleAsteroidAction);

    std::vector<Engine::Ref<PelkMesh::MeshAnimator>> m_MoonMoleMeshAnimators;
    Engine::Ref<Engine::Transform> m_Transform;
    std::optional<PelkUtils::RandomArrayIndex> m_RandomArrayIndexMoonMole;
};

} // namespace Aerivo::Interactive

#pragma once

#include "src/mesh/MeshAnimator.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace PelkMesh {

// Random picks without repeats: every candidate once per cycle, and the last of a cycle never first in
// the next.
class MeshAnimatorPool : public Engine::Behaviour {
public:
    using AnimatorList = std::vector<Engine::Ref<MeshAnimator>>;

    const AnimatorList& AllAnimators();
    // Starts a new cycle.
    void SetAllAnimators(AnimatorList animators);
    // Those not yet picked in this cycle; refilled from AllAnimators when empty.
    const AnimatorList& UnusedAnimators();
    void SetUnusedAnimators(AnimatorList animators) { m_UnusedAnimators = std::move(animators); }
    // Null when there are no candidates.
    MeshAnimator* NextAnimator();

private:
    ENGINE_TYPE_ACCESS(MeshAnimatorPool);

    AnimatorList m_AllAnimators;
    AnimatorList m_UnusedAnimators; // empty reads as absent
};

} // namespace PelkMesh

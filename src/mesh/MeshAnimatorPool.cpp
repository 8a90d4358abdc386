/*
 * Hands out animators at random from a shrinking list of unused ones, which is refilled from the
 * full list once empty.
 */
#include "src/mesh/MeshAnimatorPool.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkMesh::MeshAnimatorPool, "PelkMesh.MeshAnimatorPool") {
    type.Base<Engine::Behaviour>()
        .Field("m_AllAnimators", &Self::m_AllAnimators)
        .Field("m_UnusedAnimators", &Self::m_UnusedAnimators);
}

namespace PelkMesh {

const MeshAnimatorPool::AnimatorList& MeshAnimatorPool::AllAnimators() {
    return m_AllAnimators;
}

void MeshAnimatorPool::SetAllAnimators(AnimatorList animators) {
    m_AllAnimators = std::move(animators);
    // Leftovers of the old list must not be picked; the next read refills from the new one.
    m_UnusedAnimators.clear();
}

const MeshAnimatorPool::AnimatorList& MeshAnimatorPool::UnusedAnimators() {
    if (m_UnusedAnimators.empty()) m_UnusedAnimators = m_AllAnimators;
    return m_UnusedAnimators;
}

MeshAnimator* MeshAnimatorPool::NextAnimator() {
    if (AllAnimators().empty()) return nullptr;
    const AnimatorList& unused = UnusedAnimators();
    Engine::Ref<MeshAnimator> picked;
    if (unused.size() == 1) {
        picked = unused.front();
        // Emptied so that the call below refills it, after which the pick is erased: with A, B, C
        // and C picked last, the next draw is from A and B. A lone candidate is simply returned
        // each time.
        m_UnusedAnimators.clear();
    } else {
        picked = unused[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(unused.size())))];
    }
    UnusedAnimators();
    auto found = std::find_if(m_UnusedAnimators.begin(), m_UnusedAnimators.end(),
                              [&](const auto& candidate) { return candidate.Id() == picked.Id(); });
    // The pick can be missing from a refill if SetUnusedAnimators supplied it.
    if (found != m_UnusedAnimators.end()) m_UnusedAnimators.erase(found);
    return picked.Get();
}

} // namespace PelkMesh

/*
 * Keeps a list of animations without nulls or repeats and builds a lookup by name from it on first
 * demand. The lookup stays until an assignment really changes the list.
 */
#include "src/mesh/MeshAnimationCollection.h"

#include "src/mesh/ArrayUtil.h"

#include "engine/data/Reflect.h"

#include <algorithm>

ENGINE_TYPE(PelkMesh::MeshAnimationCollection, "PelkMesh.MeshAnimationCollection") {
    type.Base<Engine::SettingsAsset>().Field("m_Animations", &Self::m_Animations);
}

namespace PelkMesh {

void MeshAnimationCollection::SetAnimations(const AnimationList& animations) {
    AnimationList normalized = Internal::ArrayUtil::UniqueAndNotNull(animations);
    // Compared after cleaning, so an input that cleans up to the stored list leaves the list and
    // the map alone.
    if (Internal::ArrayUtil::Equal(normalized, m_Animations)) return;
    m_Animations = std::move(normalized);
    m_Dictionary.reset();
}

std::map<std::string, Engine::Asset<MeshAnimation>> MeshAnimationCollection::Dictionary() {
    if (!m_Dictionary) {
        m_Dictionary.emplace();
        for (const auto& animation : m_Animations)
            if (animation) m_Dictionary->try_emplace(animation->Name(), animation);
    }
    return *m_Dictionary;
}

bool MeshAnimationCollection::Contains(const MeshAnimation* animation) const {
    if (!animation) return false;
    // Matches the very object; another animation of the same name does not count.
    return std::any_of(m_Animations.begin(), m_Animations.end(),
                       [&](const auto& candidate) { return candidate.get() == animation; });
}

} // namespace PelkMesh

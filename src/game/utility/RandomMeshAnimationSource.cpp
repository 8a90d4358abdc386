/*
 * Picks one entry of a configured animation list at start and hands it to the mesh animation
 * source found on the same object.
 */
#include "src/game/utility/RandomMeshAnimationSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Utility::RandomMeshAnimationSource, "Aerivo.Utility.RandomMeshAnimationSource") {
    type.Base<Engine::Behaviour>().Field("m_MeshAnimations", &Self::m_MeshAnimations);
}

namespace Aerivo::Utility {

void RandomMeshAnimationSource::Start() {
    if (!m_Source) m_Source = GetComponent<PelkMesh::MeshAnimationSource>();
    // An empty list picks nothing and leaves the source as it was.
    if (!m_Source || m_MeshAnimations.empty()) return;
    // The integer range must leave out its upper bound: three animations give index 0, 1 or 2.
    m_Source->SetAnimation(
        m_MeshAnimations[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(m_MeshAnimations.size())))]);
}

} // namespace Aerivo::Utility

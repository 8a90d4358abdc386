/*
 * Both ways of starting the object end in the same step, which takes the next index from a lazily
 * built picker and plays the animator at that place in the list. The plane passed to the second
 * start is not used.
 */
#include "src/game/interactive/InteractiveObjectMoonMoleAsteroidAction.h"

#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectMoonMoleAsteroidAction,
            "Aerivo.Interactive.InteractiveObjectMoonMoleAsteroidAction") {
    type.Base<Engine::Behaviour>().Field("m_MoonMoleMeshAnimators", &Self::m_MoonMoleMeshAnimators);
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectMoonMoleAsteroidAction::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

PelkUtils::RandomArrayIndex& InteractiveObjectMoonMoleAsteroidAction::RandomArrayIndexMoonMole() {
    // The size is taken once, here, so the animator list has to be complete before the first
    // start.
    if (!m_RandomArrayIndexMoonMole)
        m_RandomArrayIndexMoonMole.emplace(static_cast<int>(m_MoonMoleMeshAnimators.size()));
    return *m_RandomArrayIndexMoonMole;
}

void InteractiveObjectMoonMoleAsteroidAction::MoonMoleUp() {
    if (m_MoonMoleMeshAnimators.empty()) return;
    const int index = RandomArrayIndexMoonMole().Advance();
    // An empty entry still uses up its turn: that start plays nothing.
    if (PelkMesh::MeshAnimator* mole = m_MoonMoleMeshAnimators[static_cast<size_t>(index)].Get()) mole->Play();
}

void InteractiveObjectMoonMoleAsteroidAction::Execute() {
    MoonMoleUp();
}

void InteractiveObjectMoonMoleAsteroidAction::Execute(Flying::PlaneController*) {
    MoonMoleUp();
}

} // namespace Aerivo::Interactive

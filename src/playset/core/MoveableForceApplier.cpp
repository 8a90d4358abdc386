/*
 * Turns a force into a change of velocity by dividing it by m_Mass: a force of (6, 0) on a mass of
 * 3 adds (2, 0) to the moveable's world velocity. The position is not touched here.
 */
#include "src/playset/core/MoveableForceApplier.h"

#include "src/playset/core/Moveable.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::MoveableForceApplier, "PelkPlayset.Core.MoveableForceApplier") {
    type.Base<Engine::Behaviour>().Field("m_Moveable", &Self::m_Moveable).Field("m_Mass", &Self::m_Mass);
}

namespace PelkPlayset::Core {

void MoveableForceApplier::ApplyForce(Engine::Vector2 force) {
    Core::Moveable* moveable = Moveable();
    if (!moveable || !(m_Mass > 0.0f)) return; // also refuses a mass that is not a number
    moveable->SetVelocity(moveable->Velocity() + force / m_Mass);
}

} // namespace PelkPlayset::Core

/*
 * Adds gravity to the velocity of an item's moveable and then moves it one step. Because the
 * velocity changes first, an unparented item at rest with m_Gravity 0.5 already falls by 0.5 in
 * its first step.
 */
#include "src/playset/core/Dropper.h"

#include "src/playset/core/Moveable.h"
#include "src/playset/core/MoveableUtil.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::Dropper, "PelkPlayset.Core.Dropper") {
    type.Base<Engine::Behaviour>().Field("m_Gravity", &Self::m_Gravity);
}

namespace PelkPlayset::Core {

void Dropper::ApplyDropForce(IMoveable* item, Engine::Vector2 gravity) {
    if (Moveable* moveable = MoveableUtil::GetMoveable(item)) moveable->SetVelocity(moveable->Velocity() + gravity);
}

void Dropper::ApplyDropper(IMoveable* item) {
    Moveable* moveable = MoveableUtil::GetMoveable(item);
    if (!moveable) return;
    ApplyDropForce(item, Gravity());
    moveable->ApplyVelocity();
}

} // namespace PelkPlayset::Core

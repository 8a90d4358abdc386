/*
 * Calls the inherited SaveMoment as soon as a touch goes down, so a touch that is later cancelled
 * or dragged off has already had its effect. Each further touch down calls it again.
 */
#include "src/game/moments/MomentTrigger_Tap.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Moments::MomentTrigger_Tap, "Aerivo.Moments.MomentTrigger_Tap") {
    type.Base<Aerivo::Moments::MomentTrigger>();
}

namespace Aerivo::Moments {

void MomentTrigger_Tap::OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void MomentTrigger_Tap::OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) {
    SaveMoment();
}

void MomentTrigger_Tap::OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void MomentTrigger_Tap::OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

void MomentTrigger_Tap::OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch&) {}

} // namespace Aerivo::Moments

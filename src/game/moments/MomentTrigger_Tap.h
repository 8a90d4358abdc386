#pragma once

#include "src/game/moments/MomentTrigger.h"
#include "src/touch/ITouchAreaObserver.h"

namespace Aerivo::Moments {

// Saves its moment when a touch goes down on the touch area of its object.
class MomentTrigger_Tap : public MomentTrigger, public PelkTouch::ITouchAreaObserver {
public:
    void OnTouchCancelled(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchDown(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchEnter(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchExit(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
    void OnTouchUp(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) override;
};

} // namespace Aerivo::Moments

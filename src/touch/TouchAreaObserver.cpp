/*
 * Passes the events raised by a touch area on to the matching callbacks, with Invoke as the one
 * gate shared by the five overrides.
 */
#include "src/touch/TouchAreaObserver.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(PelkTouch::TouchAreaObserver, "PelkTouch.TouchAreaObserver") {
    type.Base<Engine::Behaviour>();
}

namespace PelkTouch {

void TouchAreaObserver::Invoke(const Delegate& callback, TouchArea& touchArea, Touch& touch) const {
    // TouchArea::Raise also calls disabled components, so the enabled check belongs here. Calling
    // an empty std::function would throw, hence the second test.
    if (Enabled() && callback) callback(touchArea, touch);
}

void TouchAreaObserver::OnTouchCancelled(TouchArea& touchArea, Touch& touch) {
    Invoke(TouchCancelledDelegate, touchArea, touch);
}

void TouchAreaObserver::OnTouchDown(TouchArea& touchArea, Touch& touch) {
    Invoke(TouchDownDelegate, touchArea, touch);
}

void TouchAreaObserver::OnTouchEnter(TouchArea& touchArea, Touch& touch) {
    Invoke(TouchEnterDelegate, touchArea, touch);
}

void TouchAreaObserver::OnTouchExit(TouchArea& touchArea, Touch& touch) {
    Invoke(TouchExitDelegate, touchArea, touch);
}

void TouchAreaObserver::OnTouchUp(TouchArea& touchArea, Touch& touch) {
    Invoke(TouchUpDelegate, touchArea, touch);
}

} // namespace PelkTouch

/*
 * Lets code react to a touch area by assigning functions instead of writing an observer class. The
 * component must sit on the same object as the TouchArea, which looks for observers only there.
 */
#pragma once

#include "src/touch/ITouchAreaObserver.h"

#include "engine/core/Behaviour.h"

#include <functional>

namespace PelkTouch {

// Forwards a touch area's five events to settable callbacks, while this component is enabled.
class TouchAreaObserver : public Engine::Behaviour, public ITouchAreaObserver {
public:
    using Delegate = std::function<void(TouchArea& touchArea, Touch& touch)>;

    // Callbacks start empty, and an empty one is skipped. Assigning again replaces the earlier
    // function.
    Delegate TouchCancelledDelegate;
    Delegate TouchDownDelegate;
    Delegate TouchEnterDelegate;
    Delegate TouchExitDelegate;
    Delegate TouchUpDelegate;

    void OnTouchCancelled(TouchArea& touchArea, Touch& touch) override;
    void OnTouchDown(TouchArea& touchArea, Touch& touch) override;
    void OnTouchEnter(TouchArea& touchArea, Touch& touch) override;
    void OnTouchExit(TouchArea& touchArea, Touch& touch) override;
    void OnTouchUp(TouchArea& touchArea, Touch& touch) override;

private:
    void Invoke(const Delegate& callback, TouchArea& touchArea, Touch& touch) const;
};

} // namespace PelkTouch

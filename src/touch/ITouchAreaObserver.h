#pragma once

namespace PelkTouch {

class Touch;
class TouchArea;

// Implemented by components on a touch area's object to hear what happens on the area.
class ITouchAreaObserver {
public:
    virtual ~ITouchAreaObserver() = default;
    virtual void OnTouchCancelled(TouchArea& touchArea, Touch& touch) = 0;
    virtual void OnTouchDown(TouchArea& touchArea, Touch& touch) = 0;
    // A touch nobody claimed slid onto the area (only with UseUnboundTouches).
    virtual void OnTouchEnter(TouchArea& touchArea, Touch& touch) = 0;
    // A held touch left the area (only with DetectTouchExit).
    virtual void OnTouchExit(TouchArea& touchArea, Touch& touch) = 0;
    virtual void OnTouchUp(TouchArea& touchArea, Touch& touch) = 0;
};

} // namespace PelkTouch

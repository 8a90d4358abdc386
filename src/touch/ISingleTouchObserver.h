#pragma once

namespace PelkTouch {

class Touch;

// Registered with the dispatcher with a priority and a swallow flag; hears the touches it claims.
class ISingleTouchObserver {
public:
    virtual ~ISingleTouchObserver() = default;
    // True claims the touch: its moves and its end come to this observer.
    virtual bool OnTouchBegan(Touch& touch) = 0;
    // Moved and Stationary.
    virtual void OnTouchMoved(Touch& touch) = 0;
    virtual void OnTouchEnded(Touch& touch) = 0;
    virtual void OnTouchCancelled(Touch& touch) = 0;
};

} // namespace PelkTouch

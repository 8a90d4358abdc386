#pragma once

#include "src/touch/ISingleTouchObserver.h"

namespace PelkTouch {

// Also asked about touches that no observer has ever bound. True from Began or Moved binds the touch to
// this observer; true from Ended or Cancelled only marks it as taken.
class IUnboundSingleTouchObserver : public ISingleTouchObserver {
public:
    virtual bool OnUnboundTouchBegan(Touch& touch) = 0;
    // Moved and Stationary.
    virtual bool OnUnboundTouchMoved(Touch& touch) = 0;
    virtual bool OnUnboundTouchEnded(Touch& touch) = 0;
    virtual bool OnUnboundTouchCancelled(Touch& touch) = 0;
};

} // namespace PelkTouch

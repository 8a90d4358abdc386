#pragma once

#include "src/touch/Touch.h"

namespace PelkTouch {

// Hears every touch of a phase that no swallowing single-touch observer took, all at once. The span is
// valid during the call only.
class IMultiTouchObserver {
public:
    virtual ~IMultiTouchObserver() = default;
    virtual void OnTouchesBegan(TouchSpan touches) = 0;
    // Moved and Stationary.
    virtual void OnTouchesMoved(TouchSpan touches) = 0;
    virtual void OnTouchesEnded(TouchSpan touches) = 0;
    virtual void OnTouchesCancelled(TouchSpan touches) = 0;
};

} // namespace PelkTouch

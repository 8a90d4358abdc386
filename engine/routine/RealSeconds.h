#pragma once

#include "engine/routine/RoutineWait.h"

namespace Engine {

// Like Seconds on the unscaled clock (real time since start-up): elapses whatever the time scale.
class RealSeconds : public RoutineWait {
public:
    explicit RealSeconds(float seconds) : RoutineWait(WaitPhase::Frame), m_Duration(seconds) {}
    bool IsReady() const override;

private:
    void OnSuspend(RoutineState&) override;
    float m_Duration;
    double m_Until = 0.0;
};

} // namespace Engine

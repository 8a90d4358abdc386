#pragma once

#include "engine/routine/RoutineWait.h"

namespace Engine {

// Resumes in the first routine phase at which the scaled game clock has advanced by `seconds` since the
// wait began. At time scale 0 it never elapses.
class Seconds : public RoutineWait {
public:
    explicit Seconds(float seconds) : RoutineWait(WaitPhase::Frame), m_Duration(seconds) {}
    bool IsReady() const override;

private:
    void OnSuspend(RoutineState&) override;
    float m_Duration;
    double m_Until = 0.0;
};

} // namespace Engine

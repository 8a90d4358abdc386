#pragma once

#include "engine/routine/RoutineWait.h"

#include <functional>

namespace Engine {

// Resumes in the first routine phase (from the next frame on) in which the predicate is true.
class Until : public RoutineWait {
public:
    explicit Until(std::function<bool()> predicate)
        : RoutineWait(WaitPhase::Frame), m_Predicate(std::move(predicate)) {}
    bool IsReady() const override { return !m_Predicate || m_Predicate(); }

private:
    std::function<bool()> m_Predicate;
};

} // namespace Engine

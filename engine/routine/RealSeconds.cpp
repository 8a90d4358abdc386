/*
 * Sets a realtime deadline when the routine suspends, and is ready once the clock reaches it.
 */
#include "engine/routine/RealSeconds.h"

#include "engine/core/Time.h"

namespace Engine {

void RealSeconds::OnSuspend(RoutineState&) {
    m_Until = Time::RealtimeAsDouble() + m_Duration;
}
bool RealSeconds::IsReady() const {
    return Time::RealtimeAsDouble() >= m_Until;
}

} // namespace Engine

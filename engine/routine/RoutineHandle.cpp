/*
 * Gives a routine's name through its handle, or an empty string for an empty handle.
 */
#include "engine/routine/RoutineHandle.h"

namespace Engine {

const std::string& RoutineHandle::Name() const {
    // Static, because a reference to it is returned.
    static const std::string empty;
    return m_State ? m_State->Name() : empty;
}

} // namespace Engine

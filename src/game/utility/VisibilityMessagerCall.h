#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace Aerivo::Utility {

// One entry of a visibility messager's event list: a method registered for the target's type, called by name.
struct VisibilityMessagerCall {
    Engine::Ref<Engine::Object> m_Target;
    std::string m_MethodName;
};

} // namespace Aerivo::Utility

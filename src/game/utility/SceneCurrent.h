#pragma once

#include "engine/core/Ref.h"
#include "engine/core/StaticResets.h"

namespace Aerivo::Utility {

// The rule of the scene-wide components' static Current: set when the component is enabled, cleared when it is
// disabled only if it is still that component (a newer one that took over stays). Reads null once the component
// is destroyed; every new engine starts with none.
template <class T> class SceneCurrent {
public:
    static T* Get() { return s_Current.Get(); }
    // From OnEnable.
    static void Enable(T* component) {
        (void)s_Registered;
        s_Current = component;
    }
    // From OnDisable.
    static void Disable(const T* component) {
        if (s_Current.Get() == component) s_Current = nullptr;
    }

private:
    static void Reset() { s_Current = nullptr; }

    static inline Engine::Ref<T> s_Current;
    static inline const bool s_Registered = Engine::StaticResets::Register(&Reset);
};

} // namespace Aerivo::Utility

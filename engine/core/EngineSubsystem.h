#pragma once

#include "engine/core/SubsystemOrder.h"

namespace Engine {

// A platform service that takes part in the frame (input, physics, rendering, audio...). The runtime
// owns its subsystems and calls them at fixed points of the frame, lowest Order() first.
class EngineSubsystem {
public:
    virtual ~EngineSubsystem() = default;
    virtual int Order() const { return SubsystemOrder::Default; }
    // After the clocks advance: take the frame's input snapshot.
    virtual void OnInput() {}
    // Inside each fixed step, after FixedUpdate: step the simulation and deliver its callbacks.
    virtual void OnFixedStep() {}
    // After LateUpdate: render the cameras.
    virtual void OnRender() {}
    // After the end-of-frame routines, before deferred destroys.
    virtual void OnEndOfFrame() {}
    // When the application pauses or resumes, before the behaviours hear of it.
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    // When the application quits, after every behaviour's OnApplicationQuit.
    virtual void OnApplicationQuit() {}
};

} // namespace Engine

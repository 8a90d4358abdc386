#pragma once

namespace Engine {

// The places of the engine's subsystems at each point of the frame (EngineSubsystem::Order, lowest first). A new
// subsystem that must run before or after one of these takes a value between them, named here.
struct SubsystemOrder {
    // The input snapshot comes before everything that reads it.
    static constexpr int Input = -100;
    // Audio, physics, web requests, bundles, the asset store, stored settings, native plug-ins.
    static constexpr int Default = 0;
    // The canvas is laid out before the cameras draw it.
    static constexpr int UI = 90;
    static constexpr int Render = 100;
    // Immediate-mode GUI draws over what the cameras drew.
    static constexpr int GUI = 200;
};

} // namespace Engine

#pragma once

namespace Engine {

// Statics of the game and framework (singletons, quit flags, once-chosen detectors) register a reset
// here, so that every new engine instance, and so every test, starts from a clean process state.
class StaticResets {
public:
    using Function = void (*)();
    static bool Register(Function reset);
    // Runs every registered reset (the engine does so when an instance is created and destroyed).
    static void RunAll();
};

} // namespace Engine

#define ENGINE_STATIC_RESET_CONCAT2(a, b) a##b
#define ENGINE_STATIC_RESET_CONCAT(a, b) ENGINE_STATIC_RESET_CONCAT2(a, b)
// Registers `function` (a void() function) as a static reset.
#define ENGINE_STATIC_RESET(function)                                                                                  \
    static const bool ENGINE_STATIC_RESET_CONCAT(s_StaticReset_, __LINE__) = ::Engine::StaticResets::Register(&function)

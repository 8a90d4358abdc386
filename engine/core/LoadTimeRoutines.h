#pragma once

#include <string>
#include <vector>

namespace Engine {

// When a load-time routine runs: before the first scene loads, or after the first scene's objects are
// created and woken but before any of them starts.
enum class LoadTimePhase { BeforeSceneLoad, AfterSceneLoad };

// Functions the application runs once at start-up, registered at static-initialisation time with
// ENGINE_LOAD_TIME_ROUTINE. Within a phase they run by `order`, then by name, so the sequence does not
// depend on link order.
class LoadTimeRoutines {
public:
    using Function = void (*)();
    struct Entry {
        LoadTimePhase phase;
        int order;
        std::string name;
        Function function;
    };

    static bool Register(LoadTimePhase phase, int order, std::string name, Function function);
    // The registered routines of a phase in the order they run.
    static std::vector<Entry> Get(LoadTimePhase phase);
};

} // namespace Engine

#define ENGINE_LOAD_TIME_CONCAT2(a, b) a##b
#define ENGINE_LOAD_TIME_CONCAT(a, b) ENGINE_LOAD_TIME_CONCAT2(a, b)
// Registers `function` (a void() function) to run at load time.
#define ENGINE_LOAD_TIME_ROUTINE(phase, order, function)                                                               \
    static const bool ENGINE_LOAD_TIME_CONCAT(s_LoadTimeRoutine_, __LINE__) =                                          \
        ::Engine::LoadTimeRoutines::Register(::Engine::LoadTimePhase::phase, order, #function, &function)

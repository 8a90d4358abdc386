#pragma once

namespace Engine {

// Real elapsed seconds for real-time budgets (work that yields after so many milliseconds), independent
// of the simulated clocks. Tests replace the source to make such budgets deterministic.
class WallStopwatch {
public:
    using Source = double (*)();
    // Seconds since an arbitrary fixed start.
    static double Now();
    static void SetSource(Source source);
    static void Reset();
};

} // namespace Engine

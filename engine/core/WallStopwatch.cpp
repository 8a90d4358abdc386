/*
 * Reads seconds through a replaceable function pointer; a null source, like Reset, restores the
 * steady clock, which counts from the first time it is read.
 */
#include "engine/core/WallStopwatch.h"

#include <chrono>

namespace Engine {

namespace {
double SteadySeconds() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
WallStopwatch::Source g_Source = &SteadySeconds;
} // namespace

double WallStopwatch::Now() {
    return g_Source();
}
void WallStopwatch::SetSource(Source source) {
    g_Source = source ? source : &SteadySeconds;
}
void WallStopwatch::Reset() {
    g_Source = &SteadySeconds;
}

} // namespace Engine

/*
 * Collects reset functions and runs them in registration order.
 */
#include "engine/core/StaticResets.h"

#include <vector>

namespace Engine {

namespace {
std::vector<StaticResets::Function>& Registry() {
    // Built on first use, because registrations run during static initialization, whose order
    // across source files is unspecified.
    static std::vector<StaticResets::Function> resets;
    return resets;
}
} // namespace

bool StaticResets::Register(Function reset) {
    Registry().push_back(reset);
    return true;
}

void StaticResets::RunAll() {
    for (Function reset : Registry())
        reset();
}

} // namespace Engine

/*
 * Collects load-time routines in one process-wide list, which Register fills and Get reads,
 * returning a sorted copy of the entries for one phase.
 */
#include "engine/core/LoadTimeRoutines.h"

#include <algorithm>

namespace Engine {

namespace {
// Filled during static initialisation, so it must exist before any registering translation unit.
std::vector<LoadTimeRoutines::Entry>& Registry() {
    static std::vector<LoadTimeRoutines::Entry> entries;
    return entries;
}
} // namespace

bool LoadTimeRoutines::Register(LoadTimePhase phase, int order, std::string name, Function function) {
    Registry().push_back({phase, order, std::move(name), function});
    return true;
}

std::vector<LoadTimeRoutines::Entry> LoadTimeRoutines::Get(LoadTimePhase phase) {
    std::vector<Entry> result;
    for (const auto& entry : Registry())
        if (entry.phase == phase) result.push_back(entry);
    // Lower order comes first, then name: (0, "b"), (0, "a"), (-1, "c") gives c, a, b. Full ties
    // keep their registration order.
    std::stable_sort(result.begin(), result.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return result;
}

} // namespace Engine

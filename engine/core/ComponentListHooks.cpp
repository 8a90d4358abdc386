/*
 * Keeps one process-wide list of hooks and calls them in the order they were added.
 */
#include "engine/core/ComponentListHooks.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
std::vector<ComponentListHooks::Hook>& Hooks() {
    static std::vector<ComponentListHooks::Hook> hooks;
    return hooks;
}
} // namespace

void ComponentListHooks::Add(Hook hook) {
    auto& hooks = Hooks();
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

void ComponentListHooks::Changed(GameObject* object) {
    // A hook must not add another here: push_back could move the storage being walked.
    for (Hook hook : Hooks())
        hook(object);
}

} // namespace Engine

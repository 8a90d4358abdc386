/*
 * Answers whether the network is reachable, from an override or from the interfaces the system
 * lists. Current prefers g_Override, which SetOverride fills or, given nullopt, clears. Without
 * one it runs Detect anew on each call; nothing is cached.
 */
#include "engine/net/Reachability.h"

#include "engine/core/StaticResets.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Engine {

namespace {

std::optional<NetworkReachability> g_Override;

void ResetOverride() {
    g_Override.reset();
}
ENGINE_STATIC_RESET(ResetOverride);

} // namespace

NetworkReachability Reachability::Current() {
    return g_Override ? *g_Override : Detect();
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) {
    g_Override = value;
}

std::optional<NetworkReachability> Reachability::Override() {
    return g_Override;
}

NetworkReachability Reachability::Detect() {
    namespace fs = std::filesystem;
    std::error_code code;
    // The error_code overloads do not throw: an unreadable directory ends the loop and yields
    // NotReachable.
    for (fs::directory_iterator it("/sys/class/net", code), end; !code && it != end; it.increment(code)) {
        if (it->path().filename() == "lo") continue;
        std::ifstream state(it->path() / "operstate");
        std::string value;
        // If operstate cannot be read, value stays empty and the interface is passed over.
        state >> value;
        // "unknown" is what many virtual interfaces that carry traffic report.
        if (value == "up" || value == "unknown") return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return NetworkReachability::NotReachable;
}

} // namespace Engine

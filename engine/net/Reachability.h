#pragma once

#include "engine/net/NetworkReachability.h"

#include <optional>

namespace Engine {

// Whether the network can be reached, and how. On the desktop: through the local area network when an interface
// other than loopback is up, otherwise not reachable (a desktop has no carrier network). Tests set an override;
// every new engine starts without one.
class Reachability {
public:
    static NetworkReachability Current();
    static void SetOverride(std::optional<NetworkReachability> value);
    static std::optional<NetworkReachability> Override();
    // The desktop answer, without the override.
    static NetworkReachability Detect();
};

} // namespace Engine

/*
 * Names the possible answers to whether and how the network is reachable.
 */
#pragma once

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

} // namespace Engine

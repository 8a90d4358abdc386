/*
 * Progress of a host lookup; the hosted adaptor uses the looked-up name only at Complete.
 */
#pragma once

namespace PelkCore::AssetBundles {

enum class HostProviderState {
    Unknown = 0,
    Running = 1,
    Complete = 2,
    Error = 3,
};

} // namespace PelkCore::AssetBundles

#pragma once

namespace Engine {

// How a renderer takes light probes. Stored only: there is no lighting here.
enum class LightProbeUsage { Off = 0, BlendProbes = 1, UseProxyVolume = 2, CustomProvided = 4 };

} // namespace Engine

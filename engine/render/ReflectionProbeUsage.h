#pragma once

namespace Engine {

// How a renderer takes reflection probes. Stored only: there are no probes here.
enum class ReflectionProbeUsage { Off = 0, BlendProbes = 1, BlendProbesAndSkybox = 2, Simple = 3 };

} // namespace Engine

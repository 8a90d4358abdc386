#pragma once

namespace Engine {

// Whether a renderer casts shadows. Stored only: nothing here draws shadows.
enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

} // namespace Engine

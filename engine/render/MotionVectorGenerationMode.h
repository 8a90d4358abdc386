#pragma once

namespace Engine {

// Whether a renderer writes motion vectors. Stored only: nothing here reads them.
enum class MotionVectorGenerationMode { Camera = 0, Object = 1, ForceNoMotion = 2 };

} // namespace Engine

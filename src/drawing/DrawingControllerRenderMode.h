#pragma once

#include <cstdint>

namespace PelkDrawing {

// When the controller asks its tool to draw: after each camera has rendered (once per rendering camera), once
// at the end of every frame, or only when its owner calls Render.
enum class DrawingControllerRenderMode : int32_t { AfterRender = 0, AfterFrame = 1, Manual = 2 };

} // namespace PelkDrawing

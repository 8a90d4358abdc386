/*
 * Lists how a canvas scaler picks its factor, with fixed values.
 */
#pragma once

namespace Engine::UI {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

} // namespace Engine::UI

/*
 * Lists the ways a canvas can be placed, with fixed values.
 */
#pragma once

namespace Engine::UI {

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

} // namespace Engine::UI

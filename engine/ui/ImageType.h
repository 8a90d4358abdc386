#pragma once

namespace Engine::UI {

// Simple stretches the sprite over the rectangle; Sliced keeps its borders at their size and stretches
// the middle (nine slices).
enum class ImageType { Simple = 0, Sliced = 1 };

} // namespace Engine::UI

#pragma once

namespace Engine {

// Formats without alpha read back alpha 1.
enum class TextureFormat { Alpha8 = 1, RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

} // namespace Engine

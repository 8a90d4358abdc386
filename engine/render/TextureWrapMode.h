#pragma once

namespace Engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1 };

} // namespace Engine

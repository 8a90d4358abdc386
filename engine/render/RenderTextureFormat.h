/*
 * Render texture formats with explicit values, so reordering the names changes no number.
 */
#pragma once

namespace Engine {

enum class RenderTextureFormat { ARGB32 = 0, Default = 7 };

} // namespace Engine

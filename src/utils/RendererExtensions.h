#pragma once

#include "engine/core/math/Bounds.h"

namespace Engine {
class Renderer;
}

namespace PelkUtils {

class RendererExtensions {
public:
    // The renderer's bounds; when their size is zero, the same bounds centred on the renderer's position.
    static Engine::Bounds GetBounds(const Engine::Renderer& renderer);
};

} // namespace PelkUtils

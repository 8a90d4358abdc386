/*
 * Gives a renderer's bounds a meaningful centre even when they are empty, by falling back to the
 * transform's position.
 */
#include "src/utils/RendererExtensions.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace PelkUtils {

Engine::Bounds RendererExtensions::GetBounds(const Engine::Renderer& renderer) {
    Engine::Bounds bounds = renderer.GetBounds();
    if (bounds.Size() == Engine::Vector3::Zero()) bounds.center = renderer.GetTransform()->Position();
    return bounds;
}

} // namespace PelkUtils

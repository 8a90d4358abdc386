/*
 * Finds the mesh to draw through the MeshFilter on the same object, caching the filter and
 * searching again while the cached reference is empty; without a filter it returns null.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/data/Reflect.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

const Mesh* MeshRenderer::RenderMesh() const {
    MeshFilter* filter = m_Filter.Get();
    if (!filter) {
        filter = GetComponent<MeshFilter>();
        m_Filter = filter;
    }
    return filter ? filter->SharedMesh().get() : nullptr;
}

} // namespace Engine

ENGINE_TYPE(Engine::MeshRenderer, "Engine.MeshRenderer") {
    type.Base<Engine::Renderer>();
}

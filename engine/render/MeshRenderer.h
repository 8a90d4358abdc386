#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) : Renderer(other) {}

    const Mesh* RenderMesh() const override;

private:
    mutable Ref<MeshFilter> m_Filter;
};

} // namespace Engine

#pragma once

#include "src/mesh/AbstractMeshAnimatorLayer.h"

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace PelkMesh {

// A layer drawn by a mesh renderer; its object carries a mesh filter and a mesh renderer (added when missing).
class MeshAnimatorLayer : public AbstractMeshAnimatorLayer {
public:
    bool IsVisible() const override;
    // The renderer's world box.
    Engine::Bounds Bounds() const override;
    void ApplyMesh(Engine::Asset<Engine::Mesh> mesh) override;

    Engine::MeshFilter* Filter() const;
    Engine::MeshRenderer* Renderer() const;

    // A child "L000k" of `parent` at its origin, on the default render layer, drawing with `material`
    // (the default material when null).
    static MeshAnimatorLayer* CreateLayer(Engine::Transform* parent, int layerIndex,
                                          Engine::Asset<Engine::Material> material);

protected:
    void Awake() override;

private:
    ENGINE_TYPE_ACCESS(MeshAnimatorLayer);

    mutable Engine::Ref<Engine::MeshFilter> m_MeshFilter;
    mutable Engine::Ref<Engine::MeshRenderer> m_Renderer;
};

} // namespace PelkMesh

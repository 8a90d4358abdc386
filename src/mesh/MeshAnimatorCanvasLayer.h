#pragma once

#include "src/mesh/AbstractMeshAnimatorLayer.h"
#include "src/ui/MeshGraphic.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkMesh {

// A layer drawn on a UI canvas by the MeshGraphic on its object (added when missing).
class MeshAnimatorCanvasLayer : public AbstractMeshAnimatorLayer {
public:
    PelkUI::MeshGraphic* Renderer() const;
    // Whether its own object is active in itself.
    bool IsVisible() const override;
    // The bounds of the graphic's mesh in the mesh's own units; an all-zero box without one.
    Engine::Bounds Bounds() const override;
    void ApplyMesh(Engine::Asset<Engine::Mesh> mesh) override;
    void SetRaycastTarget(bool target) override;

    // A child "L000k" of `parent` at its origin, on the parent's render layer, whose graphic draws each mesh
    // vertex × PixelsPerUnit about its rectangle's centre (no alignment, no scale mode) and takes UI hits
    // when `raycastTarget`.
    static MeshAnimatorCanvasLayer* CreateLayer(Engine::Transform* parent, int layerIndex, bool raycastTarget);

protected:
    void Awake() override;

private:
    ENGINE_TYPE_ACCESS(MeshAnimatorCanvasLayer);

    mutable Engine::Ref<PelkUI::MeshGraphic> m_Renderer;
};

} // namespace PelkMesh

/*
 * Shows a layer's mesh in the UI by handing it to the MeshGraphic on the same object. Renderer()
 * finds or adds that graphic and caches it; Awake, SetRaycastTarget and CreateLayer go through it.
 * Bounds and ApplyMesh only look the graphic up, so neither adds one, and without a graphic
 * ApplyMesh does nothing.
 */
#include "src/mesh/MeshAnimatorCanvasLayer.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimatorCanvasLayer, "PelkMesh.MeshAnimatorCanvasLayer") {
    type.Base<PelkMesh::AbstractMeshAnimatorLayer>().Field("m_Renderer", &Self::m_Renderer);
}

namespace PelkMesh {

PelkUI::MeshGraphic* MeshAnimatorCanvasLayer::Renderer() const {
    if (!m_Renderer) {
        m_Renderer = GetComponent<PelkUI::MeshGraphic>();
        if (!m_Renderer) m_Renderer = GetGameObject()->AddComponent<PelkUI::MeshGraphic>();
    }
    return m_Renderer.Get();
}

void MeshAnimatorCanvasLayer::Awake() {
    Renderer();
}

bool MeshAnimatorCanvasLayer::IsVisible() const {
    return GetGameObject()->ActiveSelf();
}

Engine::Bounds MeshAnimatorCanvasLayer::Bounds() const {
    const auto* graphic = GetComponent<PelkUI::MeshGraphic>();
    return graphic && graphic->Mesh() ? graphic->Mesh()->GetBounds() : Engine::Bounds();
}

void MeshAnimatorCanvasLayer::ApplyMesh(Engine::Asset<Engine::Mesh> mesh) {
    if (auto* graphic = GetComponent<PelkUI::MeshGraphic>()) graphic->SetMesh(std::move(mesh));
}

void MeshAnimatorCanvasLayer::SetRaycastTarget(bool target) {
    Renderer()->SetRaycastTarget(target);
}

MeshAnimatorCanvasLayer* MeshAnimatorCanvasLayer::CreateLayer(Engine::Transform* parent, int layerIndex,
                                                              bool raycastTarget) {
    // A negative index has no layer name, so the object gets an empty one.
    Engine::GameObject* object = Engine::GameObject::Create(IndexToName(layerIndex).value_or(""));
    object->GetTransform()->SetParent(parent, false);
    // With no parent there is no render layer to take over, and the object keeps the one it was
    // created with.
    if (parent) object->SetLayer(parent->GetGameObject()->Layer());
    auto* layer = object->AddComponent<MeshAnimatorCanvasLayer>();
    // Renderer() returns the graphic whether or not Awake has already added it.
    PelkUI::MeshGraphic* graphic = layer->Renderer();
    graphic->SetAlignMode(PelkUI::MeshGraphicAlignMode::None);
    graphic->SetScaleMode(PelkUI::MeshGraphicScaleMode::None);
    graphic->SetRaycastTarget(raycastTarget);
    return layer;
}

} // namespace PelkMesh

/*
 * Draws a layer's mesh in the scene through a mesh filter and a mesh renderer, and defines the
 * object names that layers of either kind use. Filter() and Renderer() find or add their component
 * and cache it, and Awake calls both so that they exist early. IsVisible and Bounds only look the
 * renderer up and report false or an empty box without one.
 */
#include "src/mesh/MeshAnimatorLayer.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkMesh::MeshAnimatorLayer, "PelkMesh.MeshAnimatorLayer") {
    type.Base<PelkMesh::AbstractMeshAnimatorLayer>()
        .Field("m_MeshFilter", &Self::m_MeshFilter)
        .Field("m_Renderer", &Self::m_Renderer);
}

namespace PelkMesh {

std::optional<std::string> AbstractMeshAnimatorLayer::IndexToName(int index) {
    if (index < 0) return std::nullopt;
    std::string digits = std::to_string(index);
    // Pads to at least four digits: 7 gives "L0007". Longer numbers keep their length, so
    // NameToIndex reads back only 0 to 9999.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "L" + digits;
}

int AbstractMeshAnimatorLayer::NameToIndex(std::string_view name) {
    // "L" and exactly four ASCII digits.
    if (name.size() != 5 || name[0] != 'L') return -1;
    int index = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') return -1;
        // For "L0012" the value runs 0, 0, 1, 12; four digits cannot overflow an int.
        index = index * 10 + (c - '0');
    }
    return index;
}

Engine::MeshFilter* MeshAnimatorLayer::Filter() const {
    if (!m_MeshFilter) {
        m_MeshFilter = GetComponent<Engine::MeshFilter>();
        if (!m_MeshFilter) m_MeshFilter = GetGameObject()->AddComponent<Engine::MeshFilter>();
    }
    return m_MeshFilter.Get();
}

Engine::MeshRenderer* MeshAnimatorLayer::Renderer() const {
    if (!m_Renderer) {
        m_Renderer = GetComponent<Engine::MeshRenderer>();
        if (!m_Renderer) m_Renderer = GetGameObject()->AddComponent<Engine::MeshRenderer>();
    }
    return m_Renderer.Get();
}

void MeshAnimatorLayer::Awake() {
    Filter();
    Renderer();
}

bool MeshAnimatorLayer::IsVisible() const {
    const Engine::MeshRenderer* renderer = GetComponent<Engine::MeshRenderer>();
    return renderer && renderer->IsVisible();
}

Engine::Bounds MeshAnimatorLayer::Bounds() const {
    const Engine::MeshRenderer* renderer = GetComponent<Engine::MeshRenderer>();
    return renderer ? renderer->GetBounds() : Engine::Bounds();
}

void MeshAnimatorLayer::ApplyMesh(Engine::Asset<Engine::Mesh> mesh) {
    // Filter() adds a missing filter first, so a mesh applied before Awake is still kept.
    Filter()->SetSharedMesh(std::move(mesh));
}

MeshAnimatorLayer* MeshAnimatorLayer::CreateLayer(Engine::Transform* parent, int layerIndex,
                                                  Engine::Asset<Engine::Material> material) {
    Engine::GameObject* object = Engine::GameObject::Create(IndexToName(layerIndex).value_or(""));
    object->GetTransform()->SetParent(parent, false);
    auto* layer = object->AddComponent<MeshAnimatorLayer>();
    // The engine's renderers cast no shadows and use no probes, so only the material is set here.
    layer->Renderer()->SetSharedMaterial(std::move(material));
    return layer;
}

} // namespace PelkMesh

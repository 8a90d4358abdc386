#include "src/game/flying/TractorBeam.h"

#include "src/game/flying/TractorBeamSliderEffectObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::TractorBeam, "Aerivo.Flying.TractorBeam") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Flying {

Engine::Asset<Engine::Mesh> TractorBeam::CreateMesh(float width, float height) {
    const float w = width;
    const float h = height;
    return Engine::Mesh::Create({{-w, -h, 0.01f}, {w, -h, 0.01f}, {w, h, 0.01f}, {-w, h, 0.01f}}, {0, 1, 2, 0, 2, 3},
                                {}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, "TractorBeamMesh");
}

Engine::Asset<Engine::Texture2D> TractorBeam::CreateTexture() {
    Engine::Asset<Engine::Texture2D> texture = Engine::Texture2D::Create(1, 1);
    texture->SetPixel(0, 0, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
    texture->Apply();
    return texture;
}

std::vector<TractorBeamSliderEffectObject*> TractorBeam::Effect() const {
    std::vector<TractorBeamSliderEffectObject*> bands;
    if (m_Effect)
        for (const Engine::Ref<TractorBeamSliderEffectObject>& band : *m_Effect)
            if (band) bands.push_back(band.Get());
    return bands;
}

Engine::MeshRenderer* TractorBeam::AddQuadRenderer(Engine::GameObject* object, const Engine::Asset<Engine::Mesh>& mesh,
                                                   const Engine::Asset<Engine::Material>& material,
                                                   const Engine::Color& color) {
    object->SetName("TractorBeam");
    object->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    const Engine::Asset<Engine::Material>& own = renderer->GetMaterial();
    own->SetMainTexture(CreateTexture());
    own->SetColor(color);
    return renderer;
}

void TractorBeam::Init(const Engine::Asset<Engine::Material>& material) {
    m_Transform = GetTransform();
    m_Mesh = CreateMesh(1.0f, 0.2f);
    m_Renderer = AddQuadRenderer(GetGameObject(), m_Mesh, material, Engine::Color(0.0f, 1.0f, 0.0f, 0.5f));

    if (!m_Effect) m_Effect.emplace();
    for (int i = 0; i < BandCount; ++i) {
        auto* band = Engine::GameObject::Create()->AddComponent<TractorBeamSliderEffectObject>();
        band->Init(material, Engine::Color(0.2f, 1.0f, 0.3f, 0.5f));
        band->SetCurrentPercentOverRail(static_cast<float>(i) / BandCount);
        band->SetCurrentVal(static_cast<float>(i) * 0.125f);
        Engine::Transform* transform = band->GetTransform();
        transform->SetParent(m_Transform.Get(), false);
        transform->SetLocalPosition(Engine::Vector3::Zero());
        m_Effect->emplace_back(band);
    }
}

void TractorBeam::UpdateBeam(const Engine::Vector3& from, const Engine::Vector3& to, const Engine::Vector3& right) {
    if (!m_Mesh) return;
    const Engine::Vector3 d = to - from;
    const Engine::Vector3 n = Engine::Vector3(d.y, -d.x, 0.0f).Normalized();
    const Engine::Vector3 f = Engine::Vector3::Forward();
    const Engine::Vector3 r = right.Normalized();
    const Engine::Vector3 v0 = n * 0.3f + f * 0.1f;
    const Engine::Vector3 v1 = -n * 0.3f + f * 0.1f;
    const Engine::Vector3 v2 = d + r * 0.6f - f * 0.1f;
    const Engine::Vector3 v3 = d - r * 0.6f - f * 0.1f;
    m_Mesh->SetVertices({v0, v1, v2, v3});
    m_Mesh->RecalculateBounds();

    const float delta = Engine::Time::DeltaTime();
    m_CurrentVal += delta * 10.0f;
    Engine::MaterialPropertyBlock block;
    block.SetColor("_Color", Engine::Color(0.0f, 1.0f, 0.2f, 0.2f + std::fabs(std::sin(m_CurrentVal)) * 0.2f));
    if (m_Renderer) m_Renderer->SetPropertyBlock(block);

    for (TractorBeamSliderEffectObject* band : Effect())
        band->UpdateEffect(v0, v1, v2, v3, -delta);
    GetTransform()->SetRotation(Engine::Quaternion::Identity());
}

} // namespace Aerivo::Flying

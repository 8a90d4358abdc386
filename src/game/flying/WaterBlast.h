#pragma once

#include "src/game/flying/TractorBeamSliderEffectObject.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace Aerivo::Flying {

// The whale's water column: a four-corner mesh from the spout (the object's position) up to two anchors that ride
// on a tip the whale moves and scales.
class WaterBlast : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(WaterBlast);

public:
    static constexpr const char* MeshName = "WaterBlastMesh";
    static constexpr const char* ColorProperty = "_Color";
    // CurrentVal grows by this much per second of updates.
    static constexpr float CurrentValRate = 10.0f;

    // The quad of half-width `width` and half-height `height` (uv 0 at the spout, 1 at the top), kept in Mesh.
    Engine::Asset<Engine::Mesh> CreateMesh(float width, float height);
    // Puts the tip at `magnitude` above the spout at scale `sizePercent` and stretches the column up to its anchors.
    void UpdateBlast(float magnitude, float sizePercent);
    void UpdateBlastVertex(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                           const Engine::Vector3& d);

    const Engine::Color& Color() const { return m_Color; }
    void SetColor(const Engine::Color& color) { m_Color = color; }
    Engine::Transform* BlastTip() const { return m_BlastTip.Get(); }
    void SetBlastTip(Engine::Transform* tip) { m_BlastTip = tip; }
    PelkMesh::MeshAnimator* BlastTipAnimator() const { return m_BlastTipAnimator.Get(); }
    void SetBlastTipAnimator(PelkMesh::MeshAnimator* animator) { m_BlastTipAnimator = animator; }
    const Engine::Asset<Engine::Material>& WaterBlastMaterial() const { return m_WaterBlastMaterial; }
    void SetWaterBlastMaterial(Engine::Asset<Engine::Material> material) { m_WaterBlastMaterial = std::move(material); }
    Engine::Transform* LeftBlastAnchor() const { return m_LeftBlastAnchor.Get(); }
    void SetLeftBlastAnchor(Engine::Transform* anchor) { m_LeftBlastAnchor = anchor; }
    Engine::Transform* RightBlastAnchor() const { return m_RightBlastAnchor.Get(); }
    void SetRightBlastAnchor(Engine::Transform* anchor) { m_RightBlastAnchor = anchor; }
    float BlastExitThickness() const { return m_BlastExitThickness; }
    void SetBlastExitThickness(float thickness) { m_BlastExitThickness = thickness; }
    Engine::Transform* Transform();
    const std::vector<Engine::Ref<TractorBeamSliderEffectObject>>& Effect() const { return m_Effect; }
    void SetEffect(std::vector<Engine::Ref<TractorBeamSliderEffectObject>> effect) { m_Effect = std::move(effect); }
    const Engine::Asset<Engine::Mesh>& Mesh() const { return m_Mesh; }
    Engine::MeshRenderer* Renderer() const { return m_Renderer.Get(); }
    float CurrentVal() const { return m_CurrentVal; }
    float BlastMagnitude() const { return m_BlastMagnitude; }
    void SetBlastMagnitude(float magnitude) { m_BlastMagnitude = magnitude; }

protected:
    void Awake() override;

private:
    Engine::Color m_Color{1, 1, 1, 1};
    Engine::Ref<Engine::Transform> m_BlastTip;
    Engine::Ref<PelkMesh::MeshAnimator> m_BlastTipAnimator;
    Engine::Asset<Engine::Material> m_WaterBlastMaterial;
    Engine::Ref<Engine::Transform> m_LeftBlastAnchor;
    Engine::Ref<Engine::Transform> m_RightBlastAnchor;
    float m_BlastExitThickness = 0.3f;
    Engine::Ref<Engine::Transform> m_Transform;
    std::vector<Engine::Ref<TractorBeamSliderEffectObject>> m_Effect;
    Engine::Asset<Engine::Mesh> m_Mesh;
    Engine::Ref<Engine::MeshRenderer> m_Renderer;
    float m_CurrentVal = 0.0f;
    float m_BlastMagnitude = 0.0f;
};

} // namespace Aerivo::Flying

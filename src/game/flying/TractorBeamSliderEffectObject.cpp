/*
 * Slides a translucent quad along two rails and makes it pulse. Init has to come first, because it
 * creates the mesh and the renderer; until then UpdateEffect only advances the place and the
 * phase. Each UpdateEffect call then rewrites the four corners from the rail ends it is given, so
 * the band follows a moving beam.
 */
#include "src/game/flying/TractorBeamSliderEffectObject.h"

#include "src/game/flying/TractorBeam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

ENGINE_TYPE(Aerivo::Flying::TractorBeamSliderEffectObject, "Aerivo.Flying.TractorBeamSliderEffectObject") {
    type.Base<Engine::Behaviour>().Field("m_Size", &Self::m_Size);
}

namespace Aerivo::Flying {

Engine::Asset<Engine::Mesh> TractorBeamSliderEffectObject::CreateMesh(float width, float height) {
    Engine::Asset<Engine::Mesh> mesh = TractorBeam::CreateMesh(width, height);
    mesh->RecalculateNormals();
    return mesh;
}

void TractorBeamSliderEffectObject::Init(const Engine::Asset<Engine::Material>& material, const Engine::Color& color) {
    m_Color = color;
    m_Transform = GetTransform();
    m_Mesh = CreateMesh(1.0f, 0.2f);
    m_Renderer = TractorBeam::AddQuadRenderer(GetGameObject(), m_Mesh, material, color);
}

void TractorBeamSliderEffectObject::UpdateEffect(const Engine::Vector3& a, const Engine::Vector3& b,
                                                 const Engine::Vector3& c, const Engine::Vector3& d, float move) {
    float p = m_CurrentPercentOverRail + move;
    // Subtracting the floor wraps both ways: 0.9 + 0.2 ends at 0.1, and 0.1 - 0.35 ends at 0.75.
    p -= std::floor(p);
    if (!(p < 1.0f)) p = 0.0f; // a tiny negative sum rounds up to 1; not a number starts over
    m_CurrentPercentOverRail = p;
    const Engine::Vector3 v0 = a + (d - a) * p;
    // m_Size is a length, not a share of the rail, hence the normalized direction: the band stays
    // equally long on short and long rails.
    const Engine::Vector3 v3 = v0 + (d - a).Normalized() * m_Size;
    const Engine::Vector3 v1 = b + (c - b) * p;
    const Engine::Vector3 v2 = v1 + (c - b).Normalized() * m_Size;
    if (m_Mesh) {
        m_Mesh->SetVertices({v0, v1, v2, v3});
        m_Mesh->RecalculateBounds();
        m_Mesh->RecalculateNormals();
    }
    m_CurrentVal += Engine::Time::DeltaTime() * 12.0f;
    Engine::MaterialPropertyBlock block;
    // The absolute sine peaks once per pi of phase, so 12 radians a second give nearly four pulses
    // a second. Alpha runs from 0 to 0.8; m_Color's own alpha plays no part.
    block.SetColor("_Color", Engine::Color(m_Color.r, m_Color.g, m_Color.b, std::fabs(std::sin(m_CurrentVal)) * 0.8f));
    if (m_Renderer) m_Renderer->SetPropertyBlock(block);
}

} // namespace Aerivo::Flying

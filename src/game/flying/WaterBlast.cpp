/*
 * Draws a water column as one quad whose corners are rewritten on each update. Awake builds the
 * mesh with no size and gives it and the renderers below it their material and color. UpdateBlast
 * then moves the tip, reads the anchors and passes the corners to UpdateBlastVertex, which writes
 * them into the mesh they share.
 */
#include "src/game/flying/WaterBlast.h"

#include "src/game/flying/TractorBeamSliderEffectObject.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

ENGINE_TYPE(Aerivo::Flying::WaterBlast, "Aerivo.Flying.WaterBlast") {
    type.Base<Engine::Behaviour>()
        .Field("m_Color", &Self::m_Color)
        .Field("m_BlastTip", &Self::m_BlastTip)
        .Field("m_BlastTipAnimator", &Self::m_BlastTipAnimator)
        .Field("m_WaterBlastMaterial", &Self::m_WaterBlastMaterial)
        .Field("m_LeftBlastAnchor", &Self::m_LeftBlastAnchor)
        .Field("m_RightBlastAnchor", &Self::m_RightBlastAnchor)
        .Field("m_BlastExitThickness", &Self::m_BlastExitThickness)
        .Field("m_Effect", &Self::m_Effect);
}

namespace Aerivo::Flying {

// Corners run bottom left, bottom right, top right, top left, and the two triangles share the
// diagonal from 0 to 2. The first uv coordinate runs up the column and the second across it. A
// call with 1 and 2 gives a quad 2 wide and 4 high.
Engine::Asset<Engine::Mesh> WaterBlast::CreateMesh(float width, float height) {
    const float w = width;
    const float h = height;
    m_Mesh = Engine::Mesh::Create({{-w, -h, 0.01f}, {w, -h, 0.01f}, {w, h, 0.01f}, {-w, h, 0.01f}}, {0, 1, 2, 0, 2, 3},
                                  {}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, MeshName);
    return m_Mesh;
}

Engine::Transform* WaterBlast::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

void WaterBlast::Awake() {
    GetGameObject()->AddComponent<Engine::MeshFilter>()->SetMesh(CreateMesh(0, 0));
    m_Renderer = GetGameObject()->AddComponent<Engine::MeshRenderer>();
    m_Renderer->SetSharedMaterial(m_WaterBlastMaterial);
    Engine::MaterialPropertyBlock block;
    // The block is read before the color is set, so other properties already on the renderer are
    // kept.
    m_Renderer->GetPropertyBlock(block);
    block.SetColor(ColorProperty, m_Color);
    // The same block goes to each renderer found, which gives the tip the column's color. m_Color
    // is read only here, so a later SetColor does not reach the renderers.
    for (Engine::MeshRenderer* renderer : GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        renderer->SetSharedMaterial(m_WaterBlastMaterial);
        renderer->SetPropertyBlock(block);
    }
}

void WaterBlast::UpdateBlast(float magnitude, float sizePercent) {
    // The tip moves before the anchors are read: they ride on it, and reading them first would
    // stretch the column to the previous place.
    if (Engine::Transform* tip = m_BlastTip.Get()) {
        tip->SetLocalPosition({0, magnitude, 0});
        tip->SetLocalScale({sizePercent, sizePercent, sizePercent});
    }
    const float t = m_BlastExitThickness;
    const Engine::Vector3 origin = Transform()->Position();
    // Without its anchors the column reaches no higher than the spout.
    const Engine::Vector3 c = m_RightBlastAnchor ? m_RightBlastAnchor->Position() - origin : Engine::Vector3{t, 0, 0};
    const Engine::Vector3 d = m_LeftBlastAnchor ? m_LeftBlastAnchor->Position() - origin : Engine::Vector3{-t, 0, 0};
    // The order must match the corners in CreateMesh, since the triangles are not rebuilt. With
    // the default thickness of 0.3 the bottom edge runs from -0.3 to 0.3.
    UpdateBlastVertex({-t, 0, 0}, {t, 0, 0}, c, d);
}

void WaterBlast::UpdateBlastVertex(const Engine::Vector3& a, const Engine::Vector3& b, const Engine::Vector3& c,
                                   const Engine::Vector3& d) {
    if (!m_Mesh) return;
    m_Mesh->SetVertices({a, b, c, d});
    // The mesh starts with no size, so its bounds must follow the new corners for the column not
    // to be culled by stale ones.
    m_Mesh->RecalculateBounds();
    // Counts per call: a frame of 0.02 s adds 0.2, and a second call in that frame adds it again.
    m_CurrentVal += Engine::Time::DeltaTime() * CurrentValRate;
}

} // namespace Aerivo::Flying

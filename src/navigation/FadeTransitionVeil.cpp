/*
 * Fades a full-screen quad by writing the alpha of its material's colour once per frame. Run
 * drives it: it takes the material through Renderer, which on first use fits the object with a
 * mesh filter, the shared quad and a renderer, then feeds the elapsed share of the duration to
 * AlphaAt and writes the result with SetAlpha. SetFrom and Alpha reach the same material outside a
 * run.
 */
#include "src/navigation/FadeTransitionVeil.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ENGINE_TYPE(PelkNavigation::FadeTransitionVeil, "PelkNavigation.FadeTransitionVeil") {
    type.Base<Engine::Behaviour>()
        .Field("Duration", &Self::m_Duration)
        .Field("To", &Self::m_To)
        .Field("From", &Self::m_From);
}

namespace PelkNavigation {

namespace {

// Weak, so the quad goes with the last veil and a later veil makes it again.
std::weak_ptr<Engine::Mesh> s_SharedMesh;

void ResetSharedMesh() {
    s_SharedMesh.reset();
}

ENGINE_STATIC_RESET(ResetSharedMesh);

// Reads the colour back first so that red, green and blue keep their values.
void SetAlpha(Engine::Material* material, float alpha) {
    if (!material) return;
    Engine::Color color = material->GetColor();
    color.a = alpha;
    material->SetColor(color);
}

} // namespace

Engine::Asset<Engine::Mesh> FadeTransitionVeil::SharedMesh() {
    if (Engine::Asset<Engine::Mesh> mesh = s_SharedMesh.lock()) return mesh;
    Engine::Asset<Engine::Mesh> mesh =
        Engine::Mesh::Create({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}, {0, 1, 2, 0, 2, 3});
    mesh->SetName("FadeTransitionVeil");
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    s_SharedMesh = mesh;
    return mesh;
}

float FadeTransitionVeil::AlphaAt(float from, float to, float t) {
    // From 0 to 1, t = 0.25 gives (1 - 0.707) / 2, about 0.15, and t = 0.5 gives 0.5, so the
    // change is slow at the ends and fastest midway.
    return (1.0f + (from - to) * std::cos(std::numbers::pi_v<float> * std::clamp(t, 0.0f, 1.0f))) * 0.5f;
}

void FadeTransitionVeil::SetFrom(float from) {
    m_From = from;
    SetAlpha(Renderer()->GetMaterial().get(), from);
}

float FadeTransitionVeil::Alpha() {
    const Engine::Asset<Engine::Material>& material = Renderer()->GetMaterial();
    return material ? material->GetColor().a : 0.0f;
}

Engine::MeshRenderer* FadeTransitionVeil::Renderer() {
    if (Engine::MeshRenderer* renderer = m_Renderer.Get()) return renderer;
    Engine::GameObject* object = GetGameObject();
    Engine::MeshFilter* filter = object->GetComponent<Engine::MeshFilter>();
    if (!filter) filter = object->AddComponent<Engine::MeshFilter>();
    // Also replaces the mesh of a filter that was already on the object.
    filter->SetSharedMesh(SharedMesh());
    Engine::MeshRenderer* renderer = object->GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = object->AddComponent<Engine::MeshRenderer>();
    m_Renderer = renderer;
    return renderer;
}

Engine::Routine FadeTransitionVeil::Run() {
    // Held, so the fade never writes to a material freed with the renderer.
    const Engine::Asset<Engine::Material> material = Renderer()->GetMaterial();
    SetAlpha(material.get(), m_From);
    float elapsed = 0.0f;
    do {
        // With a Duration of 0.25 and half-second frames, elapsed goes 0.1, 0.2, 0.3, so t is 0.4,
        // 0.8 and 1.2, which AlphaAt clamps to 1 for the last write.
        elapsed += std::min(Engine::Time::DeltaTime(), MaximumStep);
        const float t = m_Duration > 0.0f ? elapsed / m_Duration : 1.0f;
        SetAlpha(material.get(), AlphaAt(m_From, m_To, t));
        co_await Engine::NextFrame();
    } while (elapsed < m_Duration);
}

} // namespace PelkNavigation

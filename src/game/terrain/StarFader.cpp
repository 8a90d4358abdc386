/*
 * Fades all stars in as the plane nears the maximum altitude, by changing the alpha of one
 * material they share. The first star added creates the fader and that material; later stars are
 * switched over to it. Update smooths the alpha toward a target taken from the remaining height
 * and turns the renderers off while nothing can be seen. The current alpha is kept in the material
 * itself.
 */
#include "src/game/terrain/StarFader.h"

#include "src/game/flying/PlaneController.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

ENGINE_TYPE(Aerivo::Terrain::StarFader, "Aerivo.Terrain.StarFader") {
    type.Base<Engine::Behaviour>().Field("m_SharedMaterial", &Self::m_SharedMaterial);
}

namespace Aerivo::Terrain {

namespace {
Engine::Ref<StarFader>& CurrentRef() {
    static Engine::Ref<StarFader> current;
    return current;
}
} // namespace

StarFader* StarFader::Current() {
    return CurrentRef().Get();
}

void StarFader::OnEnable() {
    CurrentRef() = this;
}

void StarFader::OnDisable() {
    if (CurrentRef().Get() == this) CurrentRef() = nullptr;
}

void StarFader::AddStar(Engine::MeshRenderer* renderer) {
    if (!renderer || !Engine::Application::IsPlaying()) return;
    // The fader is created on demand. A first star without a material creates none and is left out
    // by the null test below.
    if (!Current() && renderer->SharedMaterial()) {
        Engine::GameObject* object = Engine::GameObject::Create("StarFader");
        if (WorldController* world = WorldController::Current())
            object->GetTransform()->SetParent(world->Transform(), false);
        auto* fader = object->AddComponent<StarFader>();
        // A separate material, so fading does not alter the one the star came with. Later stars
        // take this one too, whatever their own was.
        fader->m_Material = Engine::Material::Create(*renderer->SharedMaterial());
        fader->SetAlpha(0.0f);
        fader->m_Stars.clear();
        // Set here as well as in OnEnable, so that Current() below finds the new fader in either
        // case.
        CurrentRef() = fader;
    }
    StarFader* fader = Current();
    if (!fader) return;
    renderer->SetSharedMaterial(fader->m_Material);
    auto& stars = fader->m_Stars;
    if (std::none_of(stars.begin(), stars.end(), [renderer](const auto& star) { return star.Get() == renderer; }))
        stars.emplace_back(renderer);
    // A star added in mid-flight takes the state of the others, since EnableStars runs only on a
    // change.
    renderer->SetEnabled(fader->m_AreStarsEnabled);
}

void StarFader::RemoveStar(Engine::MeshRenderer* renderer) {
    StarFader* fader = Current();
    if (!fader || !renderer) return;
    auto& stars = fader->m_Stars;
    stars.erase(
        std::remove_if(stars.begin(), stars.end(), [renderer](const auto& star) { return star.Get() == renderer; }),
        stars.end());
}

float StarFader::Altitude() {
    Flying::PlaneController* plane = Flying::PlaneController::Current();
    // Without a plane the height is -100; with the fallback maximum of 1000 that leaves a gap of
    // 1100.
    return plane ? plane->Altitude() : -100.0f;
}

float StarFader::MaxAltitude() {
    WorldController* world = WorldController::Current();
    return world ? world->MaxAltitude() : 1000.0f;
}

float StarFader::Alpha() const {
    return m_Material ? m_Material->GetColor().a : 0.0f;
}

void StarFader::SetAlpha(float alpha) {
    if (!m_Material) return;
    Engine::Color colour = m_Material->GetColor();
    colour.a = alpha;
    m_Material->SetColor(colour);
}

void StarFader::EnableStars(bool enabled) {
    // References to destroyed renderers read as empty and must go before the loop below uses them.
    m_Stars.erase(std::remove_if(m_Stars.begin(), m_Stars.end(), [](const auto& star) { return !star; }),
                  m_Stars.end());
    for (const auto& star : m_Stars)
        star->SetEnabled(enabled);
    m_AreStarsEnabled = enabled;
}

void StarFader::Update() {
    const float gap = MaxAltitude() - Altitude();
    // A gap of half FadeBand gives 0.5; at or above the maximum altitude the target is 1, and from
    // a full FadeBand below it the target is 0.
    m_TargetAlpha = 1.0f - Engine::Mathf::Clamp01(gap / FadeBand);
    // Low flight ends here once the stars are off, so the material is not written each frame.
    if (m_TargetAlpha <= 0.0f && !m_AreStarsEnabled) return;
    // SmoothDamp keeps its speed in m_AlphaVelocity, which therefore has to last from one frame to
    // the next.
    SetAlpha(Engine::Mathf::SmoothDamp(Alpha(), m_TargetAlpha, m_AlphaVelocity, SmoothTime, Engine::Time::DeltaTime()));
    // The renderers come on with the first trace of alpha. They go off only when alpha and target
    // are both under 0.01 and the gap exceeds SwitchOffBand, so small height changes near the edge
    // do not flip them.
    if (Alpha() > 0.0f && !m_AreStarsEnabled) {
        EnableStars(true);
    } else if (Alpha() < 0.01f && m_TargetAlpha < 0.01f && gap > SwitchOffBand && m_AreStarsEnabled) {
        // Smoothing can leave a small rest such as 0.004; writing 0 makes the next fade start from
        // nothing.
        SetAlpha(0.0f);
        EnableStars(false);
    }
}

} // namespace Aerivo::Terrain

/*
 * Passes the star's renderer to the star fader on enable and takes it back on disable; the fader
 * ignores a null renderer, so a star without one needs no test here.
 */
#include "src/game/terrain/Star.h"

#include "src/game/terrain/StarFader.h"

#include "engine/core/Application.h"
#include "engine/data/Reflect.h"
#include "engine/render/MeshRenderer.h"

ENGINE_TYPE(Aerivo::Terrain::Star, "Aerivo.Terrain.Star") {
    type.Base<Engine::Behaviour>();
}

namespace Aerivo::Terrain {

Engine::MeshRenderer* Star::MeshRenderer() {
    if (!m_MeshRendererLookedUp) {
        // Set even if nothing is found, so the children are searched once.
        m_MeshRendererLookedUp = true;
        m_MeshRenderer = GetComponentInChildren<Engine::MeshRenderer>();
    }
    return m_MeshRenderer.Get();
}

void Star::OnEnable() {
    if (Engine::Application::IsPlaying()) StarFader::AddStar(MeshRenderer());
}

void Star::OnDisable() {
    if (Engine::Application::IsPlaying()) StarFader::RemoveStar(MeshRenderer());
}

} // namespace Aerivo::Terrain

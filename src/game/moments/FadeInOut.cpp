/*
 * Fades a material's alpha in a routine that covers a share of the remaining way each frame, then
 * snaps to the exact end value. FadeIn and FadeOut stop this behaviour's routines first, so that
 * two fades do not pull on one colour.
 */
#include "src/game/moments/FadeInOut.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Moments::FadeInOut, "Aerivo.Moments.FadeInOut") {
    type.Base<Engine::Behaviour>().Field("m_FadeOutAtStart", &Self::m_FadeOutAtStart).Field("m_Ease", &Self::m_Ease);
}

namespace Aerivo::Moments {

Engine::Material* FadeInOut::Material() {
    // Looked up on first use and kept; while there is no renderer the field stays empty and the
    // next call tries again.
    if (!m_Material) {
        if (Engine::Renderer* renderer = GetComponent<Engine::Renderer>()) m_Material = renderer->GetMaterial();
    }
    return m_Material.get();
}

void FadeInOut::Start() {
    if (m_FadeOutAtStart) FadeOut();
}

void FadeInOut::FadeIn() {
    StopAllRoutines();
    StartRoutine(FadeInUpdate(), "FadeIn");
}

void FadeInOut::FadeOut() {
    StopAllRoutines();
    StartRoutine(FadeOutUpdate(), "FadeOut");
}

Engine::Routine FadeInOut::FadeInUpdate() {
    Engine::Material* material = Material();
    if (!material) co_return;
    Engine::Color colour = material->GetColor(ColourProperty);
    // The steps shrink and would not land on 1 by themselves, hence the cut at 0.99. From alpha 0
    // with an ease of 0.05 the values run 0.05, 0.0975 and so on, about 90 frames in all.
    while (colour.a < 0.99f) {
        colour.a += (1.0f - colour.a) * m_Ease;
        material->SetColor(ColourProperty, colour);
        co_await Engine::NextFrame();
    }
    colour.a = 1.0f;
    material->SetColor(ColourProperty, colour);
}

Engine::Routine FadeInOut::FadeOutUpdate() {
    Engine::Material* material = Material();
    if (!material) co_return;
    // Read once: each frame writes this copy back, so a colour set elsewhere during the fade is
    // overwritten.
    Engine::Color colour = material->GetColor(ColourProperty);
    while (colour.a > 0.01f) {
        colour.a -= colour.a * m_Ease;
        material->SetColor(ColourProperty, colour);
        co_await Engine::NextFrame();
    }
    colour.a = 0.0f;
    material->SetColor(ColourProperty, colour);
}

} // namespace Aerivo::Moments

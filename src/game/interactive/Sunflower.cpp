/*
 * Fades a set of light beams up and turns a rotator while one plane collider is inside the
 * trigger, then fades and stops once that collider leaves. Enter and exit each stop the running
 * fade and start the opposite one. Both fades begin at m_CurrentColor, which ApplyColor updates
 * every frame, so a reversal midway continues without a jump in brightness.
 */
#include "src/game/interactive/Sunflower.h"

#include "src/game/interactive/PlaneContact.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(Aerivo::Interactive::Sunflower, "Aerivo.Interactive.Sunflower") {
    type.Base<Engine::Behaviour>()
        .Field("m_LightBeams", &Self::m_LightBeams)
        .Field("m_Rotator", &Self::m_Rotator)
        .Field("m_MaxLightBeamsAlpha", &Self::m_MaxLightBeamsAlpha);
}

namespace Aerivo::Interactive {

PelkAudio::AudioSet* Sunflower::Audio() {
    if (!m_Audio) m_Audio = GetComponentInChildren<PelkAudio::AudioSet>(true);
    return m_Audio.Get();
}

void Sunflower::Start() {
    // The first beam's shared material supplies the starting tint; without it m_CurrentColor keeps
    // its default.
    if (!m_LightBeams.empty() && m_LightBeams.front() && m_LightBeams.front()->SharedMaterial())
        m_CurrentColor = m_LightBeams.front()->SharedMaterial()->GetColor(TintColor);
    SetRotating(false);
}

void Sunflower::SetRotating(bool on) {
    if (m_Rotator) m_Rotator->SetRotate(on);
}

void Sunflower::OnTriggerEnter2D(Engine::Collider2D* other) {
    // The first collider holds the flower: others are ignored until that one exits.
    if (m_ColliderRef || !PlaneContact::AnyCollider(other)) return;
    // Asked before the fade starts, because Update_LightUp turns the rotator on.
    if (PelkAudio::AudioSet* audio = Audio())
        if (!m_Rotator || !m_Rotator->Rotate()) audio->Play(SoundBeams);
    m_ColliderRef = other;
    StopAllRoutines();
    StartRoutine(Update_LightUp(), "Update_LightUp");
}

void Sunflower::OnTriggerExit2D(Engine::Collider2D* other) {
    if (!other || other != m_ColliderRef.Get()) return;
    m_ColliderRef = nullptr;
    StopAllRoutines();
    StartRoutine(Update_LightDown(), "Update_LightDown");
}

void Sunflower::ApplyColor(const Engine::Color& color) {
    Engine::MaterialPropertyBlock block;
    // Starts from the first beam's block, so its other overrides survive; all beams then receive
    // that same block.
    if (!m_LightBeams.empty() && m_LightBeams.front()) m_LightBeams.front()->GetPropertyBlock(block);
    block.SetColor(TintColor, color);
    for (const Engine::Ref<Engine::Renderer>& beam : m_LightBeams)
        if (beam) beam->SetPropertyBlock(block);
    m_CurrentColor = color;
}

Engine::Routine Sunflower::Update_LightUp() {
    SetRotating(true);
    Engine::Color color = m_CurrentColor;
    while (color.a < m_MaxLightBeamsAlpha) {
        // Closes a share of the gap to 1: from alpha 0 with a 0.02 s frame, it adds 0.01.
        color.a += (1 - color.a) * Engine::Time::DeltaTime() * LightUpRate;
        ApplyColor(color);
        co_await Engine::NextFrame();
    }
}

Engine::Routine Sunflower::Update_LightDown() {
    SetRotating(false);
    Engine::Color color = m_CurrentColor;
    while (color.a > 0) {
        // Removes a share of what is left: 0.3 becomes 0.288 after 0.02 s.
        color.a -= color.a * Engine::Time::DeltaTime() * LightDownRate;
        ApplyColor(color);
        co_await Engine::NextFrame();
    }
}

} // namespace Aerivo::Interactive

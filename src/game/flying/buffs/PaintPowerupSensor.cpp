/*
 * Draws a colour when the power-up is enabled or comes into view, and hands it to the paint trail
 * on pickup. NewColour stores the drawn colour and writes it to the renderers; ApplyBuff later
 * passes on the stored one, so the paint matches what was shown.
 */
#include "src/game/flying/buffs/PaintPowerupSensor.h"

#include "src/game/flying/trails/PaintTrail.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

ENGINE_TYPE(Aerivo::Flying::Buffs::PaintPowerupSensor, "Aerivo.Flying.Buffs.PaintPowerupSensor") {
    type.Base<Aerivo::Flying::Buffs::PowerupSensor>().Field("m_Colours", &Self::m_Colours);
}

namespace Aerivo::Flying::Buffs {

std::vector<Engine::Color> PaintPowerupSensor::DefaultColours() {
    return {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0.9215686f, 0.0156863f, 1}, {1, 0, 1, 1}};
}

void PaintPowerupSensor::SetColours(std::vector<Engine::Color> colours) {
    m_Colours = std::move(colours);
    // The index was made for the old list; dropping it makes the next NewColour build one for the
    // new list, even when both have the same size.
    m_RandomIndex.reset();
}

void PaintPowerupSensor::ResetToDefaults() {
    PowerupSensor::ResetToDefaults();
    m_Colours = DefaultColours();
    m_RandomIndex.reset();
}

void PaintPowerupSensor::NewColour() {
    if (m_Colours.empty()) {
        Engine::Log::Warning("A paint power-up without colours keeps its colour", this);
        return;
    }
    if (!m_RandomIndex || m_RandomIndex->Count() != static_cast<int>(m_Colours.size()))
        m_RandomIndex.emplace(static_cast<int>(m_Colours.size()));
    m_CurrentColour = m_Colours[static_cast<size_t>(m_RandomIndex->Advance())];
    for (Engine::Renderer* renderer : GetComponentsInChildren<Engine::Renderer>()) {
        Engine::MaterialPropertyBlock block;
        // The current block is read first, so that other properties already set on the renderer
        // survive the write.
        renderer->GetPropertyBlock(block);
        block.SetColor(ColorProperty, m_CurrentColour);
        renderer->SetPropertyBlock(block);
    }
}

void PaintPowerupSensor::OnEnable() {
    PowerupSensor::OnEnable();
    NewColour();
}

void PaintPowerupSensor::SetVisible(bool show) {
    // This has to be tested before the base call changes the visible state. UpdateScale calls
    // SetVisible every frame, and without the test a visible power-up would change colour each
    // time.
    if (show && !IsVisible()) NewColour();
    PowerupSensor::SetVisible(show);
}

void PaintPowerupSensor::ApplyBuff(IBuffable* buffable) {
    // Set before the base call applies the buff, so that a trail attached during that call can
    // already use the new colour.
    Trails::PaintTrail::SetColour(m_CurrentColour);
    if (!m_SplashSearched) {
        m_SplashParticles = GetComponentInChildren<Engine::ParticleSystem>();
        m_SplashSearched = true;
    }
    if (Engine::ParticleSystem* splash = m_SplashParticles.Get()) splash->Play();
    PowerupSensor::ApplyBuff(buffable);
}

} // namespace Aerivo::Flying::Buffs

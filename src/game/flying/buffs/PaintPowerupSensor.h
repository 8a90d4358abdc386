#pragma once

#include "src/game/flying/buffs/PowerupSensor.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/math/Color.h"

#include <optional>
#include <vector>

namespace Engine {
class ParticleSystem;
}

namespace Aerivo::Flying::Buffs {

// A power-up that paints: each time it turns visible it shows the next colour of a shuffled order (never the same
// twice in a row), and a pickup sets the paint trail's colour to it and splashes, whether or not the plane takes the
// buff.
class PaintPowerupSensor : public PowerupSensor {
    ENGINE_TYPE_ACCESS(PaintPowerupSensor);

public:
    static constexpr const char* ColorProperty = "_Color";

    const std::vector<Engine::Color>& Colours() const { return m_Colours; }
    void SetColours(std::vector<Engine::Color> colours);
    Engine::Color CurrentColour() const { return m_CurrentColour; }
    // The next colour of the shuffled order, shown on every renderer of the sensor's active objects.
    void NewColour();

    void ResetToDefaults() override;
    void ApplyBuff(IBuffable* buffable) override;

protected:
    void OnEnable() override;
    void SetVisible(bool show) override;

private:
    static std::vector<Engine::Color> DefaultColours();

    std::vector<Engine::Color> m_Colours = DefaultColours();
    std::optional<PelkUtils::RandomArrayIndex> m_RandomIndex;
    Engine::Ref<Engine::ParticleSystem> m_SplashParticles;
    bool m_SplashSearched = false;
    Engine::Color m_CurrentColour{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Aerivo::Flying::Buffs

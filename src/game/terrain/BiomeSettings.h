#pragma once

#include "src/game/terrain/BiomeConfig.h"

#include "engine/core/math/Color.h"
#include "engine/data/SettingsAsset.h"
#include "engine/data/TypeDeclaration.h"

#include <string>
#include <vector>

namespace Aerivo::Terrain {

// The per-biome values of the game, one asset among the game's resources.
class BiomeSettings : public Engine::SettingsAsset {
    ENGINE_TYPE_ACCESS(BiomeSettings);

public:
    static constexpr const char* DefaultAssetName = "BiomeSettings";
    // "Assets/Resources/BiomeSettings.asset", for the editor.
    static std::string AssetPath();

    // The game's asset, loaded on first use and kept; none (an error, and the next call tries again) while it
    // does not load.
    static BiomeSettings* Instance();

    // The first entry of that biome, or none.
    BiomeConfig* Get(BiomeType biomeType);

    Engine::Color HorizonColour() const { return m_HorizonColour; }
    std::vector<BiomeConfig>& Biomes() { return m_Biomes; }

    // Editor commands: an entry for every biome type that has none; the horizon key of every gradient.
    void AddMissingBiomes();
    void UpdateHorizonColour();
    // The editor's reset: an empty list, then every biome.
    void Reset();

private:
    Engine::Color m_HorizonColour;
    std::vector<BiomeConfig> m_Biomes;
};

} // namespace Aerivo::Terrain

#pragma once

#include "src/game/terrain/BiomeType.h"
#include "src/game/terrain/Transition.h"

#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Terrain {

// A transition between two biomes: its above strip takes Biome0's gradient, the below strip Biome1's and the
// central strip BiomeCentral's, from the biome settings, each when that biome has a config.
class BiomeTransition : public Transition {
    ENGINE_TYPE_ACCESS(BiomeTransition);

public:
    std::vector<Engine::Asset<Engine::Mesh>> GenerateMeshes(int maxVerts) override;
    void Reset() override;

    BiomeType Biome0() const { return m_Biome0; }
    void SetBiome0(BiomeType biome) { m_Biome0 = biome; }
    BiomeType Biome1() const { return m_Biome1; }
    void SetBiome1(BiomeType biome) { m_Biome1 = biome; }
    BiomeType BiomeCentral() const { return m_BiomeCentral; }
    void SetBiomeCentral(BiomeType biome) { m_BiomeCentral = biome; }

private:
    BiomeType m_Biome0 = BiomeType::Forest;
    BiomeType m_Biome1 = BiomeType::Forest;
    BiomeType m_BiomeCentral = BiomeType::Forest;
};

} // namespace Aerivo::Terrain

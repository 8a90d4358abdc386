/*
 * Colours a transition from the biome settings just before its meshes are built. GenerateMeshes
 * turns vertex colours on and sets the three strip colours, then hands over to the base generator,
 * so the order matters. Without settings it goes straight to the base with the colours as they
 * stand.
 */
#include "src/game/terrain/BiomeTransition.h"

#include "src/game/terrain/BiomeSettings.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Terrain::BiomeTransition, "Aerivo.Terrain.BiomeTransition") {
    type.Base<Aerivo::Terrain::Transition>()
        .Field("m_Biome0", &Self::m_Biome0)
        .Field("m_Biome1", &Self::m_Biome1)
        .Field("m_BiomeCentral", &Self::m_BiomeCentral)
        .Method("Reset", &Self::Reset);
}

namespace Aerivo::Terrain {

void BiomeTransition::Reset() {
    Transition::Reset();
    m_Biome0 = m_Biome1 = m_BiomeCentral = BiomeType::Forest;
}

std::vector<Engine::Asset<Engine::Mesh>> BiomeTransition::GenerateMeshes(int maxVerts) {
    if (BiomeSettings* settings = BiomeSettings::Instance()) {
        SetUseVertexColours(true);
        // Works on a copy of the current colour and replaces only its gradient, so a biome without
        // a config leaves that strip's colour unchanged.
        auto gradientOf = [settings](BiomeType biome, const PelkUtils::ParameterizedColor& current) {
            PelkUtils::ParameterizedColor colour = current;
            if (BiomeConfig* config = settings->Get(biome)) colour.SetGradient(config->Gradient);
            return colour;
        };
        SetColourAbove(gradientOf(m_Biome0, ColourAbove()));
        SetColourBelow(gradientOf(m_Biome1, ColourBelow()));
        SetColourCentral(gradientOf(m_BiomeCentral, ColourCentral()));
    }
    return Transition::GenerateMeshes(maxVerts);
}

} // namespace Aerivo::Terrain

#pragma once

#include "src/game/terrain/BiomeType.h"
#include "src/game/terrain/IGeneratedMesh.h"

#include "engine/core/Behaviour.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Terrain {

// Bakes the filled ground under the tile curve above it: from the curve down to at least 20 below it and 40
// below the straight line between the curve's ends, in one colour or in its biome's colour for its depth.
class Ground : public Engine::Behaviour, public IGeneratedMesh {
    ENGINE_TYPE_ACCESS(Ground);

public:
    static constexpr float MinGradientZ = 0.0f;
    static constexpr float MaxGradientZ = 50.0f;

    Engine::Component* Component() override { return this; }
    // None without a tile curve among the parents.
    std::vector<Engine::Asset<Engine::Mesh>> GenerateMeshes(int maxVerts) override;
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes() override;
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes(int maxVerts);
    bool MakeReadableMeshes() const override { return false; }
    bool IgnoreMeshGeneration() const override { return false; }

    virtual BiomeType UseBiomeColour() const { return m_UseBiomeColour; }
    virtual bool UseVertexColours() const { return m_UseVertexColours; }
    virtual Engine::Color32 VertexColour() const { return m_VertexColour; }
    virtual void Reset();
    // The editor's check: a range (0, 0) becomes (0, 1), a reversed one is put in order.
    void Validate();
    // Whether the editor greys out the vertex colour (colours off or a biome chosen) or the biome colour.
    static bool DisableVertexColour(const Ground& ground);
    static bool DisableBiomeColour(const Ground& ground);

    void SetUseBiomeColour(BiomeType biome) { m_UseBiomeColour = biome; }
    void SetUseVertexColours(bool use) { m_UseVertexColours = use; }
    void SetVertexColour(Engine::Color32 colour) { m_VertexColour = colour; }
    float Resolution() const { return m_Resolution; }
    void SetResolution(float resolution) { m_Resolution = resolution; }
    Engine::Vector2 Range() const { return m_Range; }
    void SetRange(Engine::Vector2 range) { m_Range = range; }

private:
    float m_Resolution = 3.0f;
    Engine::Vector2 m_Range{0.0f, 1.0f};
    bool m_UseVertexColours = true;
    Engine::Color32 m_VertexColour{0, 255, 0, 255};
    BiomeType m_UseBiomeColour = BiomeType::Unknown;
};

} // namespace Aerivo::Terrain

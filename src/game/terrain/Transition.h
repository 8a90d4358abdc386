#pragma once

#include "src/game/terrain/IGeneratedMesh.h"
#include "src/game/terrain/TransitionColourConfig.h"

#include "engine/core/Behaviour.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Gradient;
}

namespace Aerivo::Terrain {

// Bakes the band where one look of the terrain gives way to another along the tile curve above it: a strip below
// the curve (down to the lower anchor plus Padding.x), one above it (up to the higher anchor plus Padding.y) and,
// when the band has a height or its two depths differ, a central strip between them.
class Transition : public Engine::Behaviour, public IGeneratedMesh {
    ENGINE_TYPE_ACCESS(Transition);

public:
    Engine::Component* Component() override { return this; }
    // "<name>-below-…", "<name>-above-…" and, with a central strip, "<name>-central-…" meshes, cut together at
    // the vertex limit; none without a tile curve among the parents.
    std::vector<Engine::Asset<Engine::Mesh>> GenerateMeshes(int maxVerts) override;
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes() override;
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes(int maxVerts);
    bool MakeReadableMeshes() const override { return false; }
    bool IgnoreMeshGeneration() const override { return false; }

    virtual bool UseVertexColours() const { return m_UseVertexColours; }
    virtual float CentralStripHeight() const { return m_CentralStripHeight; }
    virtual Engine::Color32 Colour(const PelkUtils::ParameterizedColor& colour, float t) const;
    virtual const PelkUtils::ParameterizedColor& ColourBelow() const { return m_ColourConfig.ColourBelow; }
    virtual void SetColourBelow(PelkUtils::ParameterizedColor colour) { m_ColourConfig.ColourBelow = colour; }
    virtual const PelkUtils::ParameterizedColor& ColourAbove() const { return m_ColourConfig.ColourAbove; }
    virtual void SetColourAbove(PelkUtils::ParameterizedColor colour) { m_ColourConfig.ColourAbove = colour; }
    virtual const PelkUtils::ParameterizedColor& ColourCentral() const { return m_ColourConfig.ColourCentral; }
    virtual void SetColourCentral(PelkUtils::ParameterizedColor colour) { m_ColourConfig.ColourCentral = colour; }
    virtual float OffsetZBelow() const { return m_OffsetZBelow; }
    virtual float OffsetZAbove() const { return m_OffsetZAbove; }
    virtual Engine::Vector2 Padding() const { return m_Padding; }
    virtual void Reset();

    // The editor's check: a range (0, 0) becomes (0, 1), a reversed one is put in order.
    void Validate();
    void MenuSwapColours();
    // Two colour keys, c0 at 0 and c1 at 1, and two alpha keys with their alphas.
    static void SetGradient(Engine::Gradient& gradient, Engine::Color c0, Engine::Color c1);
    // Whether the editor greys out the colours (vertex colours off).
    static bool DisableVertexColour(const Transition& transition);

    void SetUseVertexColours(bool use) { m_UseVertexColours = use; }
    void SetCentralStripHeight(float height) { m_CentralStripHeight = height; }
    void SetOffsetZBelow(float z) { m_OffsetZBelow = z; }
    void SetOffsetZAbove(float z) { m_OffsetZAbove = z; }
    void SetPadding(Engine::Vector2 padding) { m_Padding = padding; }
    float Resolution() const { return m_Resolution; }
    void SetResolution(float resolution) { m_Resolution = resolution; }
    Engine::Vector2 Range() const { return m_Range; }
    void SetRange(Engine::Vector2 range) { m_Range = range; }

private:
    float m_Resolution = 1.0f;
    Engine::Vector2 m_Range{0.0f, 1.0f};
    bool m_UseVertexColours = true;
    Engine::Vector2 m_Padding{0.0f, 0.0f};
    TransitionColourConfig m_ColourConfig;
    float m_OffsetZBelow = 0.0f;
    float m_OffsetZAbove = 0.0f;
    float m_CentralStripHeight = 0.0f;
};

} // namespace Aerivo::Terrain

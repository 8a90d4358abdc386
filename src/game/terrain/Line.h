#pragma once

#include "src/game/terrain/IGeneratedMesh.h"

#include "engine/core/Behaviour.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Terrain {

class TileCurve;

// Bakes a thin dashed line along the tile curve above it: dashes and gaps of half a period each, the spacing
// stretched so that a whole number of periods fits. A line that cannot hold one period is drawn solid.
class Line : public Engine::Behaviour, public IGeneratedMesh {
    ENGINE_TYPE_ACCESS(Line);

public:
    Engine::Component* Component() override { return this; }
    // None without a tile curve among the parents.
    std::vector<Engine::Asset<Engine::Mesh>> GenerateMeshes(int maxVerts) override;
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes() override;
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes(int maxVerts);
    bool MakeReadableMeshes() const override { return false; }
    bool IgnoreMeshGeneration() const override { return false; }

    virtual bool UseVertexColours() const { return m_UseVertexColours; }
    virtual Engine::Color32 VertexColour() const { return m_VertexColour; }
    virtual void Reset();
    // The summed distance between the sample points; 0 without a curve.
    virtual float GetLength();
    // The dash period: the spacing stretched to fit the length a whole number of times; infinite (solid) when the
    // length is shorter than the spacing, 0 or not a number, or the spacing is not above 0.
    virtual float GetSpacing();
    virtual std::vector<Engine::Asset<Engine::Mesh>> MakeMesh(TileCurve* curve, int maxVerts);

    float Width() const { return m_Width; }
    void SetWidth(float width) { m_Width = width; }
    float Spacing() const { return m_Spacing; }
    void SetSpacing(float spacing) { m_Spacing = spacing; }
    float Resolution() const { return m_Resolution; }
    void SetResolution(float resolution) { m_Resolution = resolution; }
    Engine::Vector2 Range() const { return m_Range; }
    void SetRange(Engine::Vector2 range) { m_Range = range; }
    void SetUseVertexColours(bool use) { m_UseVertexColours = use; }
    void SetVertexColour(Engine::Color32 colour) { m_VertexColour = colour; }

private:
    float m_Resolution = 20.0f;
    Engine::Vector2 m_Range{0.0f, 1.0f};
    bool m_UseVertexColours = true;
    Engine::Color32 m_VertexColour{255, 255, 255, 255};
    float m_Width = 0.03125f;
    float m_Spacing = 0.5f;
};

} // namespace Aerivo::Terrain

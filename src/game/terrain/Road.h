/*
 * Declares the road's settings and its side of the mesh generator interface. The setters only
 * store values, so a change shows in the meshes after the next bake, which reads the fields
 * directly.
 */
#pragma once

#include "src/game/terrain/IGeneratedMesh.h"

#include "engine/core/Behaviour.h"
#include "engine/core/math/Color32.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Terrain {

// Bakes a solid band of the road's width centred on the tile curve above it.
class Road : public Engine::Behaviour, public IGeneratedMesh {
    // Gives the type registration in Road.cpp access to the private fields it lists.
    ENGINE_TYPE_ACCESS(Road);

public:
    Engine::Component* Component() override { return this; }
    // None without a tile curve among the parents.
    std::vector<Engine::Asset<Engine::Mesh>> GenerateMeshes(int maxVerts) override;
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes() override;
    // Not part of IGeneratedMesh: code that holds only the interface gets the default vertex
    // limit.
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes(int maxVerts);
    bool MakeReadableMeshes() const override { return false; }
    bool IgnoreMeshGeneration() const override { return false; }

    virtual bool UseVertexColours() const { return m_UseVertexColours; }
    virtual Engine::Color32 VertexColour() const { return m_VertexColour; }
    virtual void Reset();

    float Width() const { return m_Width; }
    // The full width, of which half goes to each side of the curve.
    void SetWidth(float width) { m_Width = width; }
    float Resolution() const { return m_Resolution; }
    void SetResolution(float resolution) { m_Resolution = resolution; }
    Engine::Vector2 Range() const { return m_Range; }
    // Stored as given; the ends are neither ordered nor clamped here.
    void SetRange(Engine::Vector2 range) { m_Range = range; }
    void SetUseVertexColours(bool use) { m_UseVertexColours = use; }
    void SetVertexColour(Engine::Color32 colour) { m_VertexColour = colour; }

private:
    // These initialisers are also what Reset restores.
    float m_Resolution = 10.0f;
    Engine::Vector2 m_Range{0.0f, 1.0f};
    bool m_UseVertexColours = true;
    Engine::Color32 m_VertexColour{128, 128, 128, 255};
    float m_Width = 0.3125f;
};

} // namespace Aerivo::Terrain

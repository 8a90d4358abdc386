#pragma once

#include "src/game/terrain/IGeneratedMesh.h"

#include "engine/core/Behaviour.h"
#include "engine/core/math/Vector2.h"
#include "engine/data/TypeDeclaration.h"

namespace Aerivo::Terrain {

// The ground collider of a tile: an edge collider through the points of the tile curve on its object or above
// it, baked in the editor and remade at start when it holds two points or fewer.
class TileCollider : public Engine::Behaviour, public IGeneratedMesh {
    ENGINE_TYPE_ACCESS(TileCollider);

public:
    Engine::Component* Component() override { return this; }
    std::vector<Engine::Asset<Engine::Mesh>> GenerateMeshes(int maxVerts) override;
    // Sets the curve's points (for Resolution and Range) as the edge collider's points; no mesh.
    std::vector<Engine::Asset<Engine::Mesh>> RegenerateMeshes() override;
    bool MakeReadableMeshes() const override { return false; }
    bool IgnoreMeshGeneration() const override { return false; }

    float Resolution() const { return m_Resolution; }
    void SetResolution(float resolution) { m_Resolution = resolution; }
    Engine::Vector2 Range() const { return m_Range; }
    void SetRange(Engine::Vector2 range) { m_Range = range; }

protected:
    void Start() override;

private:
    // Points per unit of curve length.
    float m_Resolution = 1.0f;
    // The part of the curve, in t.
    Engine::Vector2 m_Range{0.0f, 1.0f};
};

} // namespace Aerivo::Terrain

#pragma once

#include "src/game/terrain/BiomeType.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Aerivo::Terrain {

class TileCurve;
class TileGeneratedMeshes;

// One piece of the landscape on the root of a tile template: its ground curves, its biomes, the extra objects
// made with it. The primary curve fixes the tile's extent and where it meets its neighbours.
class Tile : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(Tile);

public:
    // A biome change inside the tile: the biome begins at the world x of Start.
    struct BiomeSpan {
        Terrain::BiomeType BiomeType = Terrain::BiomeType::Unknown;
        Engine::Ref<Engine::Transform> Start;
    };

    virtual Engine::Transform* Transform();

    // The cached curve, else the curve of the first direct child named "foreground" (any letter case; the search
    // stops there), else the first curve on the tile or below it; none, with a warning, when there is none.
    TileCurve* PrimaryCurve();
    void SetPrimaryCurve(TileCurve* curve);
    // The same with a child named "background", falling back to the primary curve.
    TileCurve* SecondaryCurve();
    void SetSecondaryCurve(TileCurve* curve);

    // The primary curve's point at t in the tile's frame; (t, 0), with a warning, without a primary curve.
    Engine::Vector2 PointAt(float t);
    // BiomeLeft, replaced by each span in order whose start lies strictly left of x, up to the first that does not.
    BiomeType GetBiomeAt(float x);
    BiomeType GetBiomeAt(Engine::Vector3 position) { return GetBiomeAt(position.x); }
    // Makes an instance of every template of SpawnPrefabs below the tile, at its origin.
    void SpawnAdditionalPrefabs();

    BiomeType BiomeLeft() const { return m_BiomeLeft; }
    void SetBiomeLeft(BiomeType biome) { m_BiomeLeft = biome; }
    BiomeType BiomeRight() const { return m_BiomeRight; }
    void SetBiomeRight(BiomeType biome) { m_BiomeRight = biome; }
    std::vector<BiomeSpan>& BiomeSpans() { return m_BiomeSpans; }
    std::vector<Engine::Asset<Engine::GameObject>>& SpawnPrefabs() { return m_SpawnPrefabs; }
    const Engine::Asset<TileGeneratedMeshes>& MeshesAsset() const { return m_MeshesAsset; }

    // Editor commands: forget the cached curve and look again ("Found new curve" when it changed).
    void GuessPrimaryCurve();
    void GuessSecondaryCurve();

protected:
    // A tile without a parent hides itself; the spans lose those without a start and go in order of their x.
    void Start() override;

private:
    TileCurve* FindCurve(const char* childName) const;

    Engine::Ref<TileCurve> m_PrimaryCurve;
    Engine::Ref<TileCurve> m_SecondaryCurve;
    Engine::Asset<TileGeneratedMeshes> m_MeshesAsset;
    std::vector<Engine::Asset<Engine::GameObject>> m_SpawnPrefabs;
    BiomeType m_BiomeLeft = BiomeType::Unknown;
    BiomeType m_BiomeRight = BiomeType::Unknown;
    std::vector<BiomeSpan> m_BiomeSpans;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Terrain

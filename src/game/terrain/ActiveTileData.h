#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"

#include <memory>

namespace Engine {
class GameObject;
}

namespace PelkCore::Resources {
class ResourceReferenceLoaderRequest;
}

namespace Aerivo::Terrain {

class Tile;

// One slot occurrence in the world's row of tiles.
class ActiveTileData {
public:
    int OutlineIndex = 0;
    // The built tile; none while its template is not yet there.
    Engine::Ref<Terrain::Tile> Tile;
    // Where the first tile is placed.
    Engine::Vector3 InitialPosition;
    // The neighbour whose left end this tile's right end meets.
    Engine::Ref<Terrain::Tile> InitialAlignToLeftOf;
    // The neighbour whose right end this tile's left end meets.
    Engine::Ref<Terrain::Tile> InitialAlignToRightOf;
    // A pending load of the template.
    std::shared_ptr<PelkCore::Resources::ResourceReferenceLoaderRequest> ResourceRequest;

    // The template; when empty and the load is done, takes the load's template (if it is one) and drops the load.
    const Engine::Asset<Engine::GameObject>& Prefab();
    // Drops any load.
    void SetPrefab(Engine::Asset<Engine::GameObject> prefab);

    // Set once the record's tile was found not to widen the row, so it is reported once.
    bool ReportedNarrow = false;

private:
    Engine::Asset<Engine::GameObject> m_Prefab;
};

} // namespace Aerivo::Terrain

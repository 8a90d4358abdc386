#include "src/game/terrain/ActiveTileData.h"

#include "src/core/resources/ResourceReferenceLoaderRequest.h"
#include "src/game/terrain/Tile.h"

#include "engine/core/GameObject.h"

namespace Aerivo::Terrain {

const Engine::Asset<Engine::GameObject>& ActiveTileData::Prefab() {
    if (!m_Prefab && ResourceRequest && ResourceRequest->IsDone()) {
        // A load that brought something else than a template leaves the record waiting.
        if (auto prefab = ResourceRequest->AssetAs<Engine::GameObject>()) {
            m_Prefab = std::move(prefab);
            ResourceRequest = nullptr;
        }
    }
    return m_Prefab;
}

void ActiveTileData::SetPrefab(Engine::Asset<Engine::GameObject> prefab) {
    m_Prefab = std::move(prefab);
    ResourceRequest = nullptr;
}

} // namespace Aerivo::Terrain

#pragma once

#include "src/game/flying/TravelSpawnController.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace Aerivo::Flying {

class PlaneController;

// What every travel spawn condition is asked against: the plane and the spawns put out so far.
class TravelSpawnFilter {
public:
    using ItemList = std::vector<TravelSpawnController::SpawnedItemInfo>;

    // With a new empty list.
    explicit TravelSpawnFilter(PlaneController* plane);
    // A new empty list when spawnedItems is none; otherwise that very list.
    TravelSpawnFilter(PlaneController* plane, std::shared_ptr<ItemList> spawnedItems);

    Engine::Ref<PlaneController> Plane;
    std::shared_ptr<ItemList> SpawnedItems;
};

} // namespace Aerivo::Flying

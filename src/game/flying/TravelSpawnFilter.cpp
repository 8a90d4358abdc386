/*
 * Builds the filter so that its spawn list starts non-null: a given list is shared with the
 * caller, not copied.
 */
#include "src/game/flying/TravelSpawnFilter.h"

#include "src/game/flying/PlaneController.h"

namespace Aerivo::Flying {

TravelSpawnFilter::TravelSpawnFilter(PlaneController* plane) : TravelSpawnFilter(plane, nullptr) {}

TravelSpawnFilter::TravelSpawnFilter(PlaneController* plane, std::shared_ptr<ItemList> spawnedItems)
    : Plane(plane), SpawnedItems(spawnedItems ? std::move(spawnedItems) : std::make_shared<ItemList>()) {}

} // namespace Aerivo::Flying

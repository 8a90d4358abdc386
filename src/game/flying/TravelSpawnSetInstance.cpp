/*
 * Steps through one turn of a set. HasMoreToSpawn draws the current entry when there is none, and
 * OnSpawn passes the spawn on to it and uses up one count when that entry has nothing left.
 * OnSpawn does nothing until an entry has been drawn.
 */
#include "src/game/flying/TravelSpawnSetInstance.h"

#include "src/game/flying/TravelSpawnConfigInstance.h"
#include "src/game/flying/TravelSpawnFilter.h"
#include "src/game/flying/TravelSpawnSet.h"

namespace Aerivo::Flying {

TravelSpawnSetInstance::TravelSpawnSetInstance(Engine::Asset<TravelSpawnSet> set, int remainingCount)
    : Set(std::move(set)), RemainingCount(remainingCount) {}

std::shared_ptr<TravelSpawnSetInstance> TravelSpawnSetInstance::Create(const Engine::Asset<TravelSpawnSet>& set,
                                                                       const TravelSpawnFilter& filter) {
    if (!set) return nullptr;
    auto instance = std::make_shared<TravelSpawnSetInstance>(
        set, TravelSpawnSet::NewCount(set->MinRepeatCount(), set->MaxRepeatCount()));
    // This check already draws the first entry, so a returned instance has its CurrentConfig.
    return instance->HasMoreToSpawn(filter) ? instance : nullptr;
}

bool TravelSpawnSetInstance::HasMoreToSpawn(const TravelSpawnFilter& filter) {
    if (RemainingCount <= 0) return false;
    if (!CurrentConfig) CurrentConfig = Set->GetNewSpawn(filter);
    return CurrentConfig && CurrentConfig->HasMoreToSpawn(filter);
}

void TravelSpawnSetInstance::OnSpawn(const TravelSpawnFilter& filter) {
    if (!CurrentConfig) return;
    CurrentConfig->OnSpawn(filter);
    if (CurrentConfig->HasMoreToSpawn(filter)) return;
    RemainingCount -= 1;
    // Clearing the entry makes the next HasMoreToSpawn draw a new one, provided the count is still
    // above 0.
    CurrentConfig = nullptr;
}

} // namespace Aerivo::Flying

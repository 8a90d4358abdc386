/*
 * Picks the next entry by weight and passes spawn and trip events down to the entries. GetNewSpawn
 * adds up the weights of the entries that can spawn, draws a number within the total and walks the
 * entries until a running sum reaches it. GetNewSpawn, OnSpawn and OnNewTrip each hold a Visit,
 * which marks the set, so a walk that comes back to the same set ends there.
 */
#include "src/game/flying/TravelSpawnSet.h"

#include "src/game/flying/TravelSpawnConfigInstance.h"
#include "src/game/flying/TravelSpawnFilter.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Flying::TravelSpawnSet, "Aerivo.Flying.TravelSpawnSet") {
    type.Base<Engine::SettingsAsset>()
        .Field("m_MinRepeatCount", &Self::m_MinRepeatCount)
        .Field("m_MaxRepeatCount", &Self::m_MaxRepeatCount)
        .Field("m_Spawnables", &Self::m_Spawnables);
}

namespace Aerivo::Flying {

TravelSpawnSet::Visit::Visit(TravelSpawnSet& set) : m_Set(set), m_Entered(!set.m_Visiting) {
    if (m_Entered)
        m_Set.m_Visiting = true;
    else
        Engine::Log::ErrorFormat(&set, "{0} is listed below one of its own entries; the loop is skipped", set.Name());
}

// Only the visit that raised the mark lowers it; a refused inner one leaves the outer walk's mark
// in place.
TravelSpawnSet::Visit::~Visit() {
    if (m_Entered) m_Set.m_Visiting = false;
}

std::shared_ptr<TravelSpawnConfigInstance> TravelSpawnSet::GetNewSpawn(const TravelSpawnFilter& filter) {
    const Visit visit(*this);
    if (!visit) return nullptr;
    const int total = CalcTotalWeight(filter);
    // Weights below 0 could make a total that no draw can reach; nothing is drawn then.
    if (total <= 0) return nullptr;
    // With weights 3 and 2 the draw is 1 to 5: 1 to 3 picks the first entry, 4 and 5 the second.
    const int draw = Engine::Random::Range(1, total + 1);
    int sum = 0;
    for (TravelSpawnConfig& config : m_Spawnables) {
        // Must be the same test as in CalcTotalWeight, or the sum could fall short of the draw.
        if (!config.CanSpawn(filter)) continue;
        sum += config.RandomWeight();
        if (sum >= draw) return TravelSpawnConfigInstance::Create(&config, filter);
    }
    return nullptr;
}

void TravelSpawnSet::OnSpawn(const TravelSpawnConfig& spawned) {
    const Visit visit(*this);
    if (!visit) return;
    for (TravelSpawnConfig& config : m_Spawnables) {
        // Entries are told apart by address, so a copy of an entry would count as a spawn of
        // another.
        if (&config == &spawned)
            config.OnSpawn();
        else
            config.OnSpawnOther(spawned);
    }
}

void TravelSpawnSet::OnNewTrip() {
    const Visit visit(*this);
    if (!visit) return;
    for (TravelSpawnConfig& config : m_Spawnables)
        config.OnNewTrip();
}

int TravelSpawnSet::CalcTotalWeight(const TravelSpawnFilter& filter) {
    int total = 0;
    for (const TravelSpawnConfig& config : m_Spawnables)
        if (config.CanSpawn(filter)) total += config.RandomWeight();
    return total;
}

int TravelSpawnSet::NewCount(int min, int max) {
    // With min 1 and max 3 the result is 2 to 4; with both at 0 it is 1, a single draw.
    const int n = min < max ? Engine::Random::Range(min, max + 1) : min;
    return n + 1;
}

void TravelSpawnSet::OnAfterLoad() {
    for (TravelSpawnConfig& config : m_Spawnables)
        config.m_WeightAdjustments.ClampOtherSpawnCount();
    OnNewTrip();
}

} // namespace Aerivo::Flying

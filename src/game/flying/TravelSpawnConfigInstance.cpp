/*
 * Tracks how much one drawn entry still has to spawn and which nested entry comes next. An entry
 * with a template counts single spawns, while one with subsets counts whole passes through its
 * list. HasMoreToSpawn must run before GetPrefabConfig, because it opens the subset turn that
 * GetPrefabConfig walks through.
 */
#include "src/game/flying/TravelSpawnConfigInstance.h"

#include "src/game/flying/TravelSpawnConfig.h"
#include "src/game/flying/TravelSpawnFilter.h"
#include "src/game/flying/TravelSpawnSet.h"
#include "src/game/flying/TravelSpawnSetInstance.h"

namespace Aerivo::Flying {

TravelSpawnConfigInstance::TravelSpawnConfigInstance(TravelSpawnConfig* config, int remainingCount)
    : Config(config), RemainingCount(remainingCount) {}

std::shared_ptr<TravelSpawnConfigInstance> TravelSpawnConfigInstance::Create(TravelSpawnConfig* config,
                                                                             const TravelSpawnFilter& filter) {
    if (!config) return nullptr;
    auto instance = std::make_shared<TravelSpawnConfigInstance>(
        config, TravelSpawnSet::NewCount(config->m_MinRepeatCount, config->m_MaxRepeatCount));
    return instance->HasMoreToSpawn(filter) ? instance : nullptr;
}

bool TravelSpawnConfigInstance::HasMoreToSpawn(const TravelSpawnFilter& filter) {
    // A template takes precedence: if the entry also lists subsets, they are not worked through
    // here.
    if (Config->HasPrefabOrResource()) return RemainingCount > 0 && Config->CanSpawn(filter);
    if (!Config->HasSubsets() || RemainingCount <= 0) return false;
    UpdateCurrentSet(filter);
    return CurrentSet != nullptr;
}

void TravelSpawnConfigInstance::UpdateCurrentSet(const TravelSpawnFilter& filter) {
    const auto& subsets = Config->m_Subsets;
    if (CurrentSet) {
        if (CurrentSet->HasMoreToSpawn(filter)) return;
        const size_t next = m_CurrentSetIndex + 1;
        // A null CurrentSet after the last place is the sign by which OnSpawn sees that the pass
        // is over; the next call then starts again at place 0.
        CurrentSet = nullptr;
        if (next >= subsets.size()) return;
        m_CurrentSetIndex = next;
        CurrentSet = TravelSpawnSetInstance::Create(subsets[next], filter);
        return;
    }
    if (subsets.empty()) return;
    m_CurrentSetIndex = 0;
    CurrentSet = TravelSpawnSetInstance::Create(subsets.front(), filter);
}

void TravelSpawnConfigInstance::OnSpawn(const TravelSpawnFilter& filter) {
    if (Config->HasPrefabOrResource()) {
        RemainingCount -= 1;
        return;
    }
    if (!Config->HasSubsets() || !CurrentSet) return;
    // The turn has to count this spawn first, or UpdateCurrentSet would judge it by the old
    // number.
    CurrentSet->OnSpawn(filter);
    UpdateCurrentSet(filter);
    // The last turn of the sequence has finished: one pass less.
    if (!CurrentSet) RemainingCount -= 1;
}

TravelSpawnConfig* TravelSpawnConfigInstance::GetPrefabConfig(const TravelSpawnFilter& filter) {
    TravelSpawnConfigInstance* instance = this;
    // Nested subsets are followed down to the first entry with a template. Its conditions are
    // tested once more at the end, as they may differ from those of the entries above it.
    while (!instance->Config->HasPrefabOrResource()) {
        if (!instance->Config->HasSubsets() || !instance->CurrentSet || !instance->CurrentSet->CurrentConfig)
            return nullptr;
        instance = instance->CurrentSet->CurrentConfig.get();
    }
    return instance->Config->CanSpawn(filter) ? instance->Config : nullptr;
}

} // namespace Aerivo::Flying

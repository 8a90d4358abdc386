#pragma once

#include <memory>

namespace Aerivo::Flying {

class TravelSpawnConfig;
class TravelSpawnFilter;
class TravelSpawnSetInstance;

// One draw of a travel spawn entry: how many more spawns it owes (or, for an entry with subsets, how many more
// passes through them), and the subset turn under way. The sequence keeps its place in the subset list, so a set
// listed twice is worked through at each of its places and a pass ends after the last place.
class TravelSpawnConfigInstance {
public:
    TravelSpawnConfigInstance(TravelSpawnConfig* config, int remainingCount);

    // A new instance (repeat-count rule), or none when it has nothing to spawn now.
    static std::shared_ptr<TravelSpawnConfigInstance> Create(TravelSpawnConfig* config,
                                                             const TravelSpawnFilter& filter);

    bool HasMore() const { return RemainingCount > 0; }
    bool HasMoreToSpawn(const TravelSpawnFilter& filter);
    // Keeps the subset turn under way while it has more, else moves on to the next place in the list.
    void UpdateCurrentSet(const TravelSpawnFilter& filter);
    void OnSpawn(const TravelSpawnFilter& filter);
    // The entry with an object template that comes next, found through the subset turns; none when it cannot
    // spawn now.
    TravelSpawnConfig* GetPrefabConfig(const TravelSpawnFilter& filter);

    TravelSpawnConfig* Config = nullptr;
    int RemainingCount = 0;
    std::shared_ptr<TravelSpawnSetInstance> CurrentSet;

private:
    // The place of CurrentSet in the entry's subset list.
    size_t m_CurrentSetIndex = 0;
};

} // namespace Aerivo::Flying

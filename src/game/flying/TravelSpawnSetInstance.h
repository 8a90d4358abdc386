#pragma once

#include "engine/core/Asset.h"

#include <memory>

namespace Aerivo::Flying {

class TravelSpawnConfigInstance;
class TravelSpawnFilter;
class TravelSpawnSet;

// One turn of a set inside an entry's subset sequence: how many more entries it draws, and the one under way.
class TravelSpawnSetInstance {
public:
    TravelSpawnSetInstance(Engine::Asset<TravelSpawnSet> set, int remainingCount);

    // A new instance (repeat-count rule), or none when it has nothing to spawn now.
    static std::shared_ptr<TravelSpawnSetInstance> Create(const Engine::Asset<TravelSpawnSet>& set,
                                                          const TravelSpawnFilter& filter);

    bool HasMore() const { return RemainingCount > 0; }
    // Draws an entry when none is under way; one that cannot spawn for the moment is kept and asked again later.
    bool HasMoreToSpawn(const TravelSpawnFilter& filter);
    void OnSpawn(const TravelSpawnFilter& filter);

    Engine::Asset<TravelSpawnSet> Set;
    int RemainingCount = 0;
    std::shared_ptr<TravelSpawnConfigInstance> CurrentConfig;
};

} // namespace Aerivo::Flying

#pragma once

#include "src/game/flying/TravelSpawnConfig.h"

#include "engine/data/SettingsAsset.h"

#include <memory>
#include <vector>

namespace Aerivo::Flying {

class TravelSpawnConfigInstance;
class TravelSpawnFilter;

// The weighted entries of what may appear along the flight. As a subset of an entry, one turn of it draws the
// repeat count plus one entries one after another. A set that lists itself below one of its entries is refused
// where the nesting comes back to it, with an error, so a looped tree cannot recurse without end.
class TravelSpawnSet : public Engine::SettingsAsset {
public:
    const std::vector<TravelSpawnConfig>& Spawnables() const { return m_Spawnables; }
    std::vector<TravelSpawnConfig>& Spawnables() { return m_Spawnables; }
    int MinRepeatCount() const { return m_MinRepeatCount; }
    int MaxRepeatCount() const { return m_MaxRepeatCount; }

    // The weighted draw among the entries that can spawn; none when the total weight is 0 or below, or when the
    // drawn entry has nothing to spawn now.
    std::shared_ptr<TravelSpawnConfigInstance> GetNewSpawn(const TravelSpawnFilter& filter);
    // Every entry hears of the spawn: the spawned one counts it, the others count one spawn of another.
    void OnSpawn(const TravelSpawnConfig& spawned);
    // A trip starts: counts and histories of the whole tree below start over.
    void OnNewTrip();
    // Sum of the effective weights of the entries that can spawn.
    int CalcTotalWeight(const TravelSpawnFilter& filter);

    // n + 1, with n drawn uniformly from [min, max] when min < max, else min.
    static int NewCount(int min, int max);

    // Loaded: weight histories' N brought into range, then a new trip.
    void OnAfterLoad() override;

    int m_MinRepeatCount = 0;
    int m_MaxRepeatCount = 0;
    std::vector<TravelSpawnConfig> m_Spawnables;

private:
    // Marks the set while a call walks below it; false (with an error) when the walk came back to it.
    class Visit {
    public:
        explicit Visit(TravelSpawnSet& set);
        ~Visit();
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;
        explicit operator bool() const { return m_Entered; }

    private:
        TravelSpawnSet& m_Set;
        bool m_Entered;
    };

    bool m_Visiting = false;
};

} // namespace Aerivo::Flying

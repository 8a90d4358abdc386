/*
 * Turns a base weight into the weight used for a draw, from the number of other spawns since the
 * entry's own last one. OnSpawn sets that count to 0, OnSpawnOther raises it and Reset puts it at
 * N, while GetWeight only reads it. The count runs in every mode, so a change of mode takes up the
 * history so far.
 */
#include "src/game/terrain/SpawnableConfigWeightAdjustment.h"

#include "engine/data/Reflect.h"

#include <algorithm>
#include <cmath>

ENGINE_TYPE(Aerivo::Terrain::SpawnableConfigWeightAdjustment, "Aerivo.Terrain.SpawnableConfigWeightAdjustment") {
    type.Field("m_Mode", &Self::m_Mode)
        .Field("m_OtherSpawnCount", &Self::m_OtherSpawnCount)
        .Field("m_MaxFactor", &Self::m_MaxFactor)
        .Field("m_MinFactor", &Self::m_MinFactor);
}

namespace Aerivo::Terrain {

namespace {

int ClampCount(int count) {
    return std::clamp(count, SpawnableConfigWeightAdjustment::MinOtherSpawnCount,
                      SpawnableConfigWeightAdjustment::MaxOtherSpawnCount);
}

} // namespace

int SpawnableConfigWeightAdjustment::GetWeight(int baseWeight) const {
    switch (m_Mode) {
        case SpawnableConfigWeightAdjustmentMode::Skip:
            // With N at 3, counts 0, 1 and 2 give weight 0 and count 3 gives the full base weight.
            return SpawnOtherSinceThisSpawnedCount < m_OtherSpawnCount ? 0 : baseWeight;
        case SpawnableConfigWeightAdjustmentMode::AgeLerp: {
            // Clamped here too: an N of 0 set by code would divide by zero.
            const float age = std::clamp(static_cast<float>(SpawnOtherSinceThisSpawnedCount) /
                                             static_cast<float>(ClampCount(m_OtherSpawnCount)),
                                         0.0f, 1.0f);
            // With factors 0 to 1 and N at 4, a count of 1 gives age 0.25 and factor 0.25, so a
            // base weight of 100 becomes 25. Counts above N stay at age 1, the maximum factor.
            const float factor = m_MinFactor + (m_MaxFactor - m_MinFactor) * age;
            // Rounds down, so a small weight can reach 0: base 1 at factor 0.5 gives 0, which
            // SpawnableConfig::CanSpawn refuses.
            return static_cast<int>(std::floor(static_cast<float>(baseWeight) * factor));
        }
        // Leaves the switch for the shared return, which also gives the plain base weight for a
        // value outside the enum.
        case SpawnableConfigWeightAdjustmentMode::None:
            break;
    }
    return baseWeight;
}

void SpawnableConfigWeightAdjustment::Reset() {
    // Starts at N, not 0: Skip then lets the entry through at once and AgeLerp begins at the
    // maximum factor.
    SpawnOtherSinceThisSpawnedCount = m_OtherSpawnCount;
}

void SpawnableConfigWeightAdjustment::OnSpawn() {
    SpawnOtherSinceThisSpawnedCount = 0;
}

void SpawnableConfigWeightAdjustment::OnSpawnOther() {
    SpawnOtherSinceThisSpawnedCount += 1;
}

void SpawnableConfigWeightAdjustment::SetSkip(int skipCount) {
    m_Mode = SpawnableConfigWeightAdjustmentMode::Skip;
    m_OtherSpawnCount = ClampCount(skipCount);
}

void SpawnableConfigWeightAdjustment::SetAgeLerp(float min, float max, int spawnCount) {
    m_Mode = SpawnableConfigWeightAdjustmentMode::AgeLerp;
    // A count of 0 is stored as 1 and one of 500 as 100; the factors are stored as given, without
    // a range check.
    m_OtherSpawnCount = ClampCount(spawnCount);
    m_MaxFactor = max;
    m_MinFactor = min;
}

void SpawnableConfigWeightAdjustment::ClampOtherSpawnCount() {
    m_OtherSpawnCount = ClampCount(m_OtherSpawnCount);
}

} // namespace Aerivo::Terrain

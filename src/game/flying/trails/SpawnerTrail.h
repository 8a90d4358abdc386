#pragma once

#include "src/game/flying/trails/PlaneTrail.h"
#include "src/game/flying/trails/SpawnerTrailState.h"

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <memory>

namespace Aerivo::Terrain {
class WorldController;
}

namespace Aerivo::Flying {
class TravelSpawnConfig;
class TravelSpawnConfigInstance;
class TravelSpawnFilter;
class TravelSpawnSet;
} // namespace Aerivo::Flying

namespace Aerivo::Flying::Trails {

// Drops objects from a travel spawn set every MinDistanceBetweenSpawns units of flight and hands each to the
// travel spawn controller, which places it on the nearest tile and culls it like its own spawns. What was
// dropped stays behind when the trail ends.
class SpawnerTrail : public PlaneTrail<SpawnerTrailState> {
public:
    float MinDistanceBetweenSpawns = 4.0f;
    Engine::Asset<Flying::TravelSpawnSet> TravelSpawnSet;

    Engine::Vector2 Position() { return Position2D(); }
    void SetPosition(Engine::Vector2 position);
    // The next drop comes MinDistanceBetweenSpawns after the point where the throttle stopped.
    void OnPlaneThrottleStop() override { LastSpawnPosition = Position(); }
    float DetachDuration() const { return m_DetachDuration; }
    void SetDetachDuration(float seconds) { m_DetachDuration = seconds; }
    static Terrain::WorldController* World();
    // Drops the next object at the trail's position, when the set has one to give.
    void SpawnNext();

    std::shared_ptr<TravelSpawnConfigInstance> LastSpawnConfigInstance;
    Engine::Vector2 LastSpawnPosition;

protected:
    void DidChangeState(SpawnerTrailState from, SpawnerTrailState to) override;

private:
    ENGINE_TYPE_ACCESS(SpawnerTrail);

    void UpdateSpawn();
    Engine::Routine UpdateAttachedAsync();
    Engine::Routine UpdateDetachedAsync();
    Engine::Routine Spawn(TravelSpawnConfig* config, Engine::Vector3 position, TravelSpawnFilter filter);

    float m_DetachDuration = 0.0f;
};

} // namespace Aerivo::Flying::Trails

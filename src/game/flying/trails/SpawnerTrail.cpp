/*
 * Leaves spawned objects behind a flying carrier at intervals of distance. While attached, a
 * per-frame routine calls UpdateSpawn, which compares the position with LastSpawnPosition and
 * hands over to SpawnNext; that picks a config and starts Spawn, which may wait for a resource
 * before making the copy. LastSpawnConfigInstance carries a spawn sequence from one drop to the
 * next and is shared by SpawnNext and the Spawn routines. Detaching ends the dropping, and the
 * trail is destroyed after m_DetachDuration.
 */
#include "src/game/flying/trails/SpawnerTrail.h"

#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/ITravelSpawnable.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/TravelSpawnConfig.h"
#include "src/game/flying/TravelSpawnConfigInstance.h"
#include "src/game/flying/TravelSpawnController.h"
#include "src/game/flying/TravelSpawnFilter.h"
#include "src/game/flying/TravelSpawnSet.h"
#include "src/game/flying/buffs/BuffEffect.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Seconds.h"

ENGINE_TYPE(Aerivo::Flying::Trails::SpawnerTrail, "Aerivo.Flying.Trails.SpawnerTrail") {
    type.Base<Engine::Behaviour>()
        .Field("m_TrailConfig", &Self::m_TrailConfig)
        .Field("MinDistanceBetweenSpawns", &Self::MinDistanceBetweenSpawns)
        .Field("TravelSpawnSet", &Self::TravelSpawnSet);
}

namespace Aerivo::Flying::Trails {

void SpawnerTrail::SetPosition(Engine::Vector2 position) {
    const float z = Transform()->Position().z;
    Transform()->SetPosition(Engine::Vector3(position.x, position.y, z));
}

Terrain::WorldController* SpawnerTrail::World() {
    return Terrain::WorldController::Current();
}

void SpawnerTrail::DidChangeState(SpawnerTrailState from, SpawnerTrailState to) {
    (void)from;
    switch (to) {
        case SpawnerTrailState::Attached:
            LastSpawnPosition = Position();
            StopAllRoutines();
            StartRoutine(UpdateAttachedAsync());
            break;
        case SpawnerTrailState::Detached:
            StopAllRoutines();
            StartRoutine(UpdateDetachedAsync());
            break;
        case SpawnerTrailState::Unknown:
            // Otherwise a reused trail would carry on the sequence of its previous flight.
            LastSpawnConfigInstance.reset();
            StopAllRoutines();
            break;
    }
}

void SpawnerTrail::UpdateSpawn() {
    // With the default 4, a move of 3 gives 9 against 16 and no drop, while 12 units in one frame
    // give 144 and a single drop.
    if ((Position() - LastSpawnPosition).SqrMagnitude() > MinDistanceBetweenSpawns * MinDistanceBetweenSpawns)
        SpawnNext();
}

Engine::Routine SpawnerTrail::UpdateAttachedAsync() {
    while (State() == SpawnerTrailState::Attached) {
        UpdateSpawn();
        co_await Engine::NextFrame();
    }
}

Engine::Routine SpawnerTrail::UpdateDetachedAsync() {
    co_await Engine::Seconds(m_DetachDuration);
    Destroy();
}

void SpawnerTrail::SpawnNext() {
    const Engine::Vector3 p = Transform()->Position();
    PlaneController* plane = PlaneController::Current();
    const TravelSpawnFilter filter(plane);
    // The current instance serves until it has nothing more for this filter; then the set, if
    // there is one, is asked for a new one.
    if (!LastSpawnConfigInstance || !LastSpawnConfigInstance->HasMoreToSpawn(filter))
        LastSpawnConfigInstance = TravelSpawnSet ? TravelSpawnSet->GetNewSpawn(filter) : nullptr;
    if (!LastSpawnConfigInstance) return;
    TravelSpawnConfig* config = LastSpawnConfigInstance->GetPrefabConfig(filter);
    if (!config) return;
    // Moved only once a config is found: after an early return above, the distance still holds and
    // the next frame tries again.
    LastSpawnPosition = Engine::Vector2(p.x, p.y);
    StartRoutine(Spawn(config, p, filter));
    // Every drop started counts as one use of the buff, whether or not it finds its template.
    if (Buffs::IBuff* buff = TrailSourceBuff()) buff->UseBuff(plane, Buffs::BuffEffect::Trail);
}

// Position and filter are taken by value because the routine can outlive SpawnNext: the copy
// appears where the trail was when the drop began, even if it flew on during the load. The config
// is a plain pointer and must stay valid until the end.
Engine::Routine SpawnerTrail::Spawn(TravelSpawnConfig* config, Engine::Vector3 position, TravelSpawnFilter filter) {
    Engine::Asset<Engine::GameObject> original = config->m_Prefab;
    if (!original && config->m_Resource) {
        const auto request =
            PelkCore::Resources::ResourceReferenceLoader::LoadAsync<Engine::GameObject>(config->m_Resource.get());
        co_await request;
        original = request->AssetAs<Engine::GameObject>();
    }
    if (!original) {
        // Without a template the sequence is given up, so the next SpawnNext asks the set for a
        // new instance.
        LastSpawnConfigInstance.reset();
        co_return;
    }

    Engine::GameObject* copy = Engine::Object::Instantiate(original.get());
    Engine::Transform* transform = copy->GetTransform();
    transform->SetParent(TravelSpawnController::GetNearestTile(position.x), true);
    transform->SetPosition(position);
    // A range of (0, 0) keeps the template's rotation; (-15, 15) would turn the copy about z by a
    // value drawn between the two.
    const Engine::Vector2 rotation = config->m_RandomRotationRange;
    if (rotation != Engine::Vector2(0.0f, 0.0f))
        transform->Rotate(Engine::Vector3(0.0f, 0.0f, Engine::Random::Range(rotation.x, rotation.y)));

    // Another drop that found no template may have reset the instance while this one was loading.
    if (LastSpawnConfigInstance) LastSpawnConfigInstance->OnSpawn(filter);
    if (TravelSpawnSet) TravelSpawnSet->OnSpawn(*config);

    // Without a travel spawner the copy simply stays on its tile.
    TravelSpawnController* controller = TravelSpawnController::Current();
    if (!controller) co_return;
    ITravelSpawnable* spawnable = copy->GetComponentInChildren<ITravelSpawnable>();
    // The spawnable hears of its spawn before the registration; a copy without one is registered
    // all the same.
    if (spawnable) spawnable->OnTravelSpawned(controller, config);
    controller->RegisterSpawn(config, transform, spawnable);
}

} // namespace Aerivo::Flying::Trails

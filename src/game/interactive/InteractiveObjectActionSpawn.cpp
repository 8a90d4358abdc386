/*
 * Drops template instances at spawn points. Execute calls Spawn once or several times; each Spawn
 * plays the drop animation, picks a point and then either makes a new instance or takes the next
 * one of the pool. The points, the shuffled index, the pool and the multiplexer are prepared at
 * first use and then kept, so the setters should run before the first spawn. Update only brings
 * the idle animation back.
 */
#include "src/game/interactive/InteractiveObjectActionSpawn.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/CameraController.h"
#include "src/game/interactive/PoolRotation.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::Interactive::InteractiveObjectActionSpawn, "Aerivo.Interactive.InteractiveObjectActionSpawn") {
    type.Base<Engine::Behaviour>()
        .Field("m_SpawnObjectResourceReference", &Self::m_SpawnObjectResourceReference)
        .Field("m_SpawnFrom", &Self::m_SpawnFrom)
        .Field("m_PoolAmount", &Self::m_PoolAmount)
        .Field("m_Animator", &Self::m_Animator)
        .Field("m_SpawnAsChildren", &Self::m_SpawnAsChildren)
        .Field("m_OneShotSpawn", &Self::m_OneShotSpawn)
        .Field("m_SpawnOffset", &Self::m_SpawnOffset)
        .Field("m_SetSpawnTransformUptoSpawned", &Self::m_SetSpawnTransformUptoSpawned);
}

namespace Aerivo::Interactive {

Engine::Transform* InteractiveObjectActionSpawn::Transform() {
    if (!m_Transform) m_Transform = GetTransform();
    return m_Transform.Get();
}

const std::vector<Engine::Ref<Engine::Transform>>& InteractiveObjectActionSpawn::SpawnFrom() {
    if (!m_SpawnFromChecked) {
        m_SpawnFromChecked = true;
        if (m_SpawnFrom.empty()) m_SpawnFrom.push_back(Transform());
    }
    return m_SpawnFrom;
}

PelkUtils::RandomArrayIndex& InteractiveObjectActionSpawn::RandomArrayIndex() {
    // The number of points is taken once, here, and does not follow a list that is set later;
    // Spawn checks the index against the current list for that reason.
    if (!m_RandomArrayIndex) m_RandomArrayIndex.emplace(std::max(1, static_cast<int>(SpawnFrom().size())));
    return *m_RandomArrayIndex;
}

PelkMesh::MeshAnimatorMultiplexer* InteractiveObjectActionSpawn::Animator() {
    // The flag limits the search to one, so an object without a multiplexer does not repeat it on
    // every spawn.
    if (!m_Animator && !m_AnimatorLookedUp) {
        m_AnimatorLookedUp = true;
        m_Animator = GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    }
    return m_Animator.Get();
}

const std::vector<Engine::Ref<Engine::GameObject>>& InteractiveObjectActionSpawn::SpawnPool() {
    if (!m_SpawnPoolMade) {
        m_SpawnPoolMade = true;
        // The whole pool is made in one go at the first spawn, using the amount set at that
        // moment.
        PoolRotation::Fill(m_SpawnPool, m_PoolAmount, [this] { return SpawnPooled(); });
    }
    return m_SpawnPool;
}

Engine::GameObject* InteractiveObjectActionSpawn::SpawnPooled() {
    Engine::GameObject* instance = SpawnPrefab();
    if (instance) GiveFlightCamera(*instance);
    return instance;
}

void InteractiveObjectActionSpawn::GiveFlightCamera(Engine::GameObject& instance) {
    Flying::CameraController* cameraController = Flying::CameraController::Current();
    // Only the instance's own object is searched for a touch area, not its children.
    PelkTouch::TouchArea* area = instance.GetComponent<PelkTouch::TouchArea>();
    if (cameraController && area) area->SetCamera(cameraController->Camera());
}

Engine::GameObject* InteractiveObjectActionSpawn::SpawnPrefab() {
    Engine::Asset<Engine::GameObject> original;
    if (m_SpawnObjectResourceReference)
        original =
            PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(m_SpawnObjectResourceReference.get())
                ->AssetAs<Engine::GameObject>();
    // A missing reference and an asset of another type both end here, and callers have to cope
    // with the null.
    if (!original) {
        Engine::Log::ErrorFormat("{0}: its spawn template does not load as an object template; nothing is spawned",
                                 GetGameObject()->Name());
        return nullptr;
    }
    Engine::GameObject* instance = Engine::Object::Instantiate(original.get());
    if (m_SpawnAsChildren) instance->GetTransform()->SetParent(Transform(), true);
    return instance;
}

void InteractiveObjectActionSpawn::Execute() {
    // A one-shot start with the default amount of 5 makes five spawns, each with its own point and
    // pool turn. With an amount of 0 it makes none.
    const int spawns = m_OneShotSpawn ? m_PoolAmount : 1;
    for (int i = 0; i < spawns; ++i)
        Spawn();
}

void InteractiveObjectActionSpawn::Execute(Flying::PlaneController*) {
    Execute();
}

void InteractiveObjectActionSpawn::Place(Engine::GameObject& instance, Engine::Transform& point) {
    Engine::Transform* transform = instance.GetTransform();
    // The offset is added as it is, not turned with the point: a point at (3, 2, 0) with the
    // default offset (0, 0, 1) gives (3, 2, 1).
    transform->SetPosition(point.Position() + m_SpawnOffset);
    if (m_SetSpawnTransformUptoSpawned) transform->SetUp(point.Up());
}

void InteractiveObjectActionSpawn::Spawn() {
    if (PelkMesh::MeshAnimatorMultiplexer* multiplexer = Animator())
        if (PelkMesh::MeshAnimator* drop = multiplexer->GetAnimator(DropAnimation)) multiplexer->Play(drop);

    const std::vector<Engine::Ref<Engine::Transform>>& points = SpawnFrom();
    const int index = RandomArrayIndex().Advance();
    // An index beyond the current list counts as a lost point: if the shuffle was made over 5
    // points and the list now has 3, index 4 falls back to the object itself.
    Engine::Transform* point =
        index < static_cast<int>(points.size()) ? points[static_cast<size_t>(index)].Get() : nullptr;
    if (!point) point = Transform(); // an authored point that is gone: drop from the object itself

    if (m_PoolAmount < 1) {
        Engine::GameObject* instance = SpawnPrefab();
        if (!instance) return;
        Place(*instance, *point);
        instance->SetActive(true);
        // SpawnPrefab does not hand out the camera; pooled instances get theirs in SpawnPooled, so
        // this path has to do it itself.
        GiveFlightCamera(*instance);
        return;
    }

    // Called for its effect: the pool has to be filled before a turn is taken from it.
    SpawnPool();
    // A pooled instance destroyed by its own logic (a one-off effect) is made again, so the rotation goes on.
    if (Engine::GameObject* instance =
            PoolRotation::TakeTurn(m_SpawnPool, m_CurrentPoolItem, [this] { return SpawnPooled(); })) {
        // Placed before the switch off and on, so the enable reactions already see the new
        // position. The instance may still be in use from an earlier drop: with a pool of 5, the
        // sixth spawn moves the one used first.
        Place(*instance, *point);
        // Off and on at once, so that its components run their disable and enable reactions.
        instance->SetActive(false);
        instance->SetActive(true);
    }
}

void InteractiveObjectActionSpawn::Start() {
    // Update has no other work than the idle animation, so it is switched off without a
    // multiplexer. Spawning goes on, because the hub calls Execute whether or not the component is
    // enabled.
    if (!Animator()) SetEnabled(false);
}

void InteractiveObjectActionSpawn::Update() {
    PelkMesh::MeshAnimatorMultiplexer* multiplexer = Animator();
    if (!multiplexer) return;
    PelkMesh::MeshAnimator* current = multiplexer->Animator();
    // Whatever is playing is left to finish, so a drop is not cut short by the idle animation.
    if (current && current->IsPlaying()) return;
    if (PelkMesh::MeshAnimator* idle = multiplexer->GetAnimator(IdleAnimation)) multiplexer->Play(idle);
}

} // namespace Aerivo::Interactive

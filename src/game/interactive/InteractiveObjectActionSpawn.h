#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"
#include "src/utils/RandomArrayIndex.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/math/Vector3.h"
#include "engine/data/TypeDeclaration.h"

#include <optional>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine
namespace PelkCore::Resources {
class ResourceReference;
}
namespace PelkMesh {
class MeshAnimatorMultiplexer;
}

namespace Aerivo::Interactive {

// Drops something from the object on every start (a fruit from a tree): one object, or PoolAmount at once, each at
// the next shuffled spawn point. With a pool (PoolAmount of 1 or more) the instances are made once and reused in
// strict rotation; without one, every spawn is a new object left to its own lifecycle. The object's own
// multiplexer plays "Animation.Drop" on each spawn and returns to "Animation.Idle" when that has ended.
class InteractiveObjectActionSpawn : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    static constexpr const char* DropAnimation = "Animation.Drop";
    static constexpr const char* IdleAnimation = "Animation.Idle";

    const Engine::Asset<PelkCore::Resources::ResourceReference>& SpawnObjectResourceReference() const {
        return m_SpawnObjectResourceReference;
    }
    void SetSpawnObjectResourceReference(Engine::Asset<PelkCore::Resources::ResourceReference> reference) {
        m_SpawnObjectResourceReference = std::move(reference);
    }
    // The authored points, else the action's own transform alone.
    const std::vector<Engine::Ref<Engine::Transform>>& SpawnFrom();
    void SetSpawnFrom(std::vector<Engine::Ref<Engine::Transform>> points) { m_SpawnFrom = std::move(points); }
    int PoolAmount() const { return m_PoolAmount; }
    void SetPoolAmount(int amount) { m_PoolAmount = amount; }
    // The pooled instances, made at first use (empty without a pool).
    const std::vector<Engine::Ref<Engine::GameObject>>& SpawnPool();
    // The shuffled choice of the spawn point, made at first use over the points (at least 1).
    PelkUtils::RandomArrayIndex& RandomArrayIndex();
    // The authored multiplexer, else the one on this object (looked up once; may be none).
    PelkMesh::MeshAnimatorMultiplexer* Animator();
    bool SpawnAsChildren() const { return m_SpawnAsChildren; }
    void SetSpawnAsChildren(bool children) { m_SpawnAsChildren = children; }
    bool OneShotSpawn() const { return m_OneShotSpawn; }
    void SetOneShotSpawn(bool oneShot) { m_OneShotSpawn = oneShot; }
    Engine::Vector3 SpawnOffset() const { return m_SpawnOffset; }
    void SetSpawnOffset(const Engine::Vector3& offset) { m_SpawnOffset = offset; }
    bool SetSpawnTransformUptoSpawned() const { return m_SetSpawnTransformUptoSpawned; }
    void SetSetSpawnTransformUptoSpawned(bool up) { m_SetSpawnTransformUptoSpawned = up; }
    int CurrentPoolItem() const { return m_CurrentPoolItem; }
    void SetCurrentPoolItem(int item) { m_CurrentPoolItem = item; }
    Engine::Transform* Transform();

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;
    // One spawn at the next point.
    void Spawn();
    // A new instance of the template (under the action with SpawnAsChildren), active; none when the template
    // does not load as an object template.
    Engine::GameObject* SpawnPrefab();
    // An instance for the pool, given the flight camera.
    Engine::GameObject* SpawnPooled();

protected:
    void Start() override;
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectActionSpawn);

    void Place(Engine::GameObject& instance, Engine::Transform& point);
    static void GiveFlightCamera(Engine::GameObject& instance);

    Engine::Asset<PelkCore::Resources::ResourceReference> m_SpawnObjectResourceReference;
    std::vector<Engine::Ref<Engine::Transform>> m_SpawnFrom;
    bool m_SpawnFromChecked = false;
    int m_PoolAmount = 5;
    std::vector<Engine::Ref<Engine::GameObject>> m_SpawnPool;
    bool m_SpawnPoolMade = false;
    Engine::Ref<Engine::Transform> m_Transform;
    std::optional<PelkUtils::RandomArrayIndex> m_RandomArrayIndex;
    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Animator;
    bool m_AnimatorLookedUp = false;
    bool m_SpawnAsChildren = true;
    bool m_OneShotSpawn = false;
    Engine::Vector3 m_SpawnOffset = Engine::Vector3(0.0f, 0.0f, 1.0f);
    bool m_SetSpawnTransformUptoSpawned = false;
    int m_CurrentPoolItem = 0;
};

} // namespace Aerivo::Interactive

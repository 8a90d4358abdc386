#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <list>
#include <vector>

namespace PelkUtils {

// Keeps clones of one or several templates for reuse. Pooled instances are children of the deactivated
// holder "Inactive Pool" below the pool object (so inactive without being deactivated themselves); an
// instance that is out is a child of the pool object and listed in the active list, oldest first.
// The pool never destroys an instance.
class GameObjectPool : public Engine::Behaviour {
public:
    // What Spawn does when no instance is free.
    enum class ExhaustBehaviour { Ignore = 0, UseOldest = 1, Grow = 2 };

    // A pool object "Pool - <name>" under `parent` holding poolSize clones of the template.
    static GameObjectPool* Create(Engine::GameObject* prefab, int poolSize, Engine::Transform* parent);
    // With several templates each instance clones one chosen at random; the object is named
    // "Random Pool - <first name> (+<others> more)". Throws ArgumentException without a parent; without
    // templates logs an error and returns null.
    static GameObjectPool* Create(const std::vector<Engine::GameObject*>& prefabs, int poolSize,
                                  Engine::Transform* parent);

    // Makes the holder and poolSize instances; does nothing on a pool that is already set up.
    void Initialize(const std::vector<Engine::GameObject*>& prefabs, int poolSize);

    // The most recently returned free instance, moved out to the world position; null when nothing is free
    // and the exhaust behaviour yields nothing.
    Engine::GameObject* Spawn(const Engine::Vector3& position);
    Engine::GameObject* Spawn(const Engine::Vector3& position, const Engine::Vector3& eulerAngles);
    // Moves the object under the holder (dropping it from the active list when it is there), whatever object it is.
    void Destroy(Engine::GameObject* object);
    void DestroyAll();
    // Spawns at the origin or returns the newest until `count` (at most PoolSize) instances are out, or
    // until the pool cannot get more out.
    void SetActiveCount(int count);
    // The index-th instance that is out, oldest = 0; null when there is none.
    Engine::Transform* GetActiveAt(int index) const;

    bool ApplyRandomScaling() const { return m_ApplyRandomScaling; }
    void SetApplyRandomScaling(bool apply) { m_ApplyRandomScaling = apply; }
    ExhaustBehaviour ExhaustionBehaviour() const { return m_ExhaustionBehaviour; }
    void SetExhaustionBehaviour(ExhaustBehaviour behaviour) { m_ExhaustionBehaviour = behaviour; }
    // x = smallest, y = largest random uniform scale.
    Engine::Vector2 ScaleRange() const { return m_ScaleRange; }
    void SetScaleRange(const Engine::Vector2& range) { m_ScaleRange = range; }
    // Instances made so far (grows under Grow).
    int PoolSize() const { return m_PoolSize; }
    // Instances that are out, oldest first (destroyed ones read as null).
    const std::list<Engine::Ref<Engine::Transform>>& ActivePool() const { return m_ActivePool; }
    Engine::Transform* InactivePool() const { return m_InactivePool.Get(); }
    int ActiveCount() const;

private:
    bool IsInitialized() const { return m_HasActivePool && m_InactivePool; }
    void AddInstance(const Engine::GameObject* prefab, int id);
    void ReturnToHolder(Engine::Transform* instance);
    void PruneActive();

    bool m_ApplyRandomScaling = false;
    ExhaustBehaviour m_ExhaustionBehaviour = ExhaustBehaviour::UseOldest;
    Engine::Vector2 m_ScaleRange{1.0f, 1.0f};
    int m_PoolSize = 0;
    bool m_HasActivePool = false;
    std::list<Engine::Ref<Engine::Transform>> m_ActivePool;
    Engine::Ref<Engine::Transform> m_InactivePool;
};

} // namespace PelkUtils

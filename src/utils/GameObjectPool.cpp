/*
 * Recycles game objects by moving them between two parents: a spawn takes the last child of the
 * inactive holder and puts it under the pool object, and a return moves it back. Create makes the
 * pool object and calls Initialize; until that has run, spawning gives null and the returning
 * calls do nothing. The active list is kept in spawn order, so recycling takes from the front and
 * trimming from the back. Destroyed instances stay listed as dead references until Spawn or
 * SetActiveCount prunes them.
 */
#include "src/utils/GameObjectPool.h"

#include "src/utils/IPooledObject.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"

#include <algorithm>
#include <iterator>

// Registered so that templates and scenes can carry a pool; its settings are set by the code that creates it.
ENGINE_TYPE(PelkUtils::GameObjectPool, "PelkUtils.GameObjectPool") {
    type.Base<Engine::Behaviour>();
}

namespace PelkUtils {

namespace {
// The message of a pool made without templates names the pool by its registered name.
std::string NoPrefabError() {
    return Engine::Format("Failed to create {0}: No prefab", Engine::Type::Of<GameObjectPool>()->FullName());
}
} // namespace

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

GameObjectPool* GameObjectPool::Create(GameObject* prefab, int poolSize, Transform* parent) {
    return Create(std::vector<GameObject*>{prefab}, poolSize, parent);
}

GameObjectPool* GameObjectPool::Create(const std::vector<GameObject*>& prefabs, int poolSize, Transform* parent) {
    if (!parent) throw Engine::ArgumentException("Could not create GameObjectPool: parent cannot be null", "parent");
    std::vector<GameObject*> templates;
    // Null templates are dropped before counting, so {A, null, B} gives "Random Pool - A (+1
    // more)".
    std::copy_if(prefabs.begin(), prefabs.end(), std::back_inserter(templates), [](GameObject* p) { return p; });
    if (templates.empty()) {
        Engine::Log::Error(NoPrefabError());
        return nullptr;
    }
    const std::string name = templates.size() == 1
                                 ? Engine::Format("Pool - {0}", templates[0]->Name())
                                 : Engine::Format("Random Pool - {0} (+{1} more)", templates[0]->Name(),
                                                  static_cast<int>(templates.size()) - 1);
    GameObject* object = GameObject::Create(name);
    object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(Vector3::Zero());
    auto* pool = object->AddComponent<GameObjectPool>();
    pool->Initialize(templates, poolSize);
    return pool;
}

void GameObjectPool::Initialize(const std::vector<GameObject*>& prefabs, int poolSize) {
    // Setup counts as done only while the holder exists; if the holder is destroyed, Initialize
    // can build a new one.
    if (IsInitialized()) return;
    std::vector<GameObject*> templates;
    std::copy_if(prefabs.begin(), prefabs.end(), std::back_inserter(templates), [](GameObject* p) { return p; });
    // Having no templates is an error only when instances were asked for. Setting the size to 0
    // keeps the loop below from indexing an empty vector.
    if (templates.empty() && poolSize > 0) {
        Engine::Log::Error(NoPrefabError(), this);
        poolSize = 0;
    }
    m_PoolSize = std::max(poolSize, 0);
    GameObject* holder = GameObject::Create("Inactive Pool");
    holder->GetTransform()->SetParent(GetTransform(), false);
    // Deactivated before the first clone is made, because AddInstance relies on an inactive
    // parent.
    holder->SetActive(false);
    m_InactivePool = holder->GetTransform();
    m_ActivePool.clear();
    m_HasActivePool = true;
    const int count = static_cast<int>(templates.size());
    for (int id = 0; id < m_PoolSize; ++id)
        AddInstance(templates[static_cast<size_t>(Engine::Random::Range(0, count))], id);
}

void GameObjectPool::AddInstance(const GameObject* prefab, int id) {
    std::string base = prefab->Name();
    // Under Grow the source is itself a pooled instance, so its old suffix is cut: "Orc (Pooled)
    // #003" cloned with id 5 becomes "Orc (Pooled) #005".
    if (size_t cut = base.find(" (Pooled)"); cut != std::string::npos) base.resize(cut);
    // Made straight under the inactive holder, so the clone does not wake before it is first spawned.
    GameObject* clone = Object::Instantiate(prefab, m_InactivePool.Get());
    clone->SetName(Engine::Format("{0} (Pooled) #{1:D3}", base, id));
    // The pool is handed over once, at creation; later spawns do not repeat it.
    for (IPooledObject* pooled : clone->GetComponentsInChildren<IPooledObject>(true))
        pooled->SetGameObjectPool(this);
}

GameObject* GameObjectPool::Spawn(const Vector3& position) {
    if (!IsInitialized()) return nullptr;
    // Dead references must go first, or the cases below could pick or recycle a destroyed
    // instance.
    PruneActive();
    Transform* holder = m_InactivePool.Get();
    if (holder->ChildCount() == 0) {
        switch (m_ExhaustionBehaviour) {
            case ExhaustBehaviour::Grow: {
                // The templates are not kept after Initialize, so growth clones a random instance
                // that is out. With none out, source stays null and the pool does not grow.
                const int pick = Engine::Random::Range(0, static_cast<int>(m_ActivePool.size()));
                Transform* source = nullptr;
                int index = 0;
                for (const auto& active : m_ActivePool) {
                    source = active.Get();
                    if (index++ == pick) break;
                }
                if (source) {
                    // Ids run from 0 to m_PoolSize - 1, so the old size is the next free id; it is
                    // raised only afterwards.
                    AddInstance(source->GetGameObject(), m_PoolSize);
                    ++m_PoolSize;
                }
                break;
            }
            case ExhaustBehaviour::UseOldest:
                // The oldest goes back to the holder and the common code below takes it straight
                // out again, which moves it to the end of the active list.
                if (!m_ActivePool.empty()) {
                    Transform* oldest = m_ActivePool.front().Get();
                    m_ActivePool.pop_front();
                    oldest->SetParent(holder, true);
                }
                break;
            default:
                return nullptr;
        }
    }
    // Still empty when Grow or UseOldest had no active instance to work with.
    if (holder->ChildCount() == 0) return nullptr;
    Transform* instance = holder->GetChild(holder->ChildCount() - 1);
    instance->SetParent(GetTransform(), true);
    instance->SetPosition(position);
    m_ActivePool.emplace_back(instance);
    // Replaces the instance's scale on each spawn with one factor for all three axes. With the
    // option off, the scale it last had stays.
    if (m_ApplyRandomScaling) {
        const float scale = Engine::Random::Range(m_ScaleRange.x, m_ScaleRange.y);
        instance->SetLocalScale(Vector3(scale, scale, scale));
    }
    return instance->GetGameObject();
}

GameObject* GameObjectPool::Spawn(const Vector3& position, const Vector3& eulerAngles) {
    GameObject* spawned = Spawn(position);
    if (spawned) spawned->GetTransform()->SetEulerAngles(eulerAngles);
    return spawned;
}

void GameObjectPool::Destroy(GameObject* object) {
    if (!object || !IsInitialized()) return;
    // Whatever object is given is taken in: the pool hands out and takes back by moving objects, nothing more.
    Transform* instance = object->GetTransform();
    // Does nothing for an object that is not listed.
    m_ActivePool.remove_if([instance](const Engine::Ref<Transform>& active) { return active.Get() == instance; });
    ReturnToHolder(instance);
}

void GameObjectPool::ReturnToHolder(Transform* instance) {
    Transform* holder = m_InactivePool.Get();
    // An instance already under the holder is left alone, so returning it twice does not change
    // the order in which free ones are reused.
    if (instance->Parent() != holder) instance->SetParent(holder, true);
}

void GameObjectPool::DestroyAll() {
    if (!IsInitialized()) return;
    // Goes from newest to oldest, so the oldest is returned last and is the next to be spawned.
    while (!m_ActivePool.empty()) {
        Transform* newest = m_ActivePool.back().Get();
        m_ActivePool.pop_back();
        // The list is not pruned here, so destroyed entries are simply dropped.
        if (newest) ReturnToHolder(newest);
    }
}

void GameObjectPool::SetActiveCount(int count) {
    if (!IsInitialized()) return;
    PruneActive();
    // m_PoolSize does not shrink when instances are destroyed, so the limit can be above what is
    // really available.
    count = std::clamp(count, 0, m_PoolSize);
    // Each spawn must bring one more out; when none does (nothing free, or UseOldest only recycling), stop.
    while (static_cast<int>(m_ActivePool.size()) < count) {
        const size_t before = m_ActivePool.size();
        Spawn(Vector3::Zero());
        if (m_ActivePool.size() <= before) break;
    }
    while (static_cast<int>(m_ActivePool.size()) > count) {
        Transform* newest = m_ActivePool.back().Get();
        m_ActivePool.pop_back();
        ReturnToHolder(newest);
    }
}

Transform* GameObjectPool::GetActiveAt(int index) const {
    if (index < 0 || !IsInitialized()) return nullptr;
    for (const auto& active : m_ActivePool) {
        Transform* instance = active.Get();
        // A destroyed entry uses up no index: in [A, destroyed, C], index 1 gives C.
        if (!instance) continue;
        if (index-- == 0) return instance;
    }
    return nullptr;
}

int GameObjectPool::ActiveCount() const {
    // Counts live entries without pruning, so the result can be smaller than the size of
    // ActivePool().
    return static_cast<int>(std::count_if(m_ActivePool.begin(), m_ActivePool.end(),
                                          [](const Engine::Ref<Transform>& active) { return active.Get(); }));
}

void GameObjectPool::PruneActive() {
    m_ActivePool.remove_if([](const Engine::Ref<Transform>& active) { return !active.Get(); });
}

} // namespace PelkUtils

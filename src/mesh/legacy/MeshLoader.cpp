/*
 * Runs queued mesh loads one after another from a single endless routine. Load finds or makes the
 * operation for a guid and queues it; MainRoutine sorts the queue, awaits the run of the front
 * operation and cleans up before the next round. The queue holds operations strongly while the
 * cache by guid holds them weakly, so a finished operation lives on only through its users. A
 * static flag asks the same routine to release unused assets between loads.
 */
#include "src/mesh/legacy/MeshLoader.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

ENGINE_TYPE(PelkEngine::MeshLoader, "PelkEngine.MeshLoader") {
    type.Base<Engine::Behaviour>();
}

namespace PelkEngine {

Engine::Ref<MeshLoader> MeshLoader::s_Instance;
bool MeshLoader::s_OnApplicationQuit = false;
bool MeshLoader::s_UnloadUnusedAssetsFlag = false;

ENGINE_STATIC_RESET(MeshLoader::ResetStatics);

// Clears a quit flag left by an earlier session, which would otherwise keep Instance from making a
// loader.
void MeshLoader::ResetStatics() {
    s_Instance = nullptr;
    s_OnApplicationQuit = false;
    s_UnloadUnusedAssetsFlag = false;
}

MeshLoader* MeshLoader::Instance() {
    // These conditions guard creation only: a read during shutdown must not make a new object, but
    // a loader that still exists is returned.
    if (!s_Instance && !s_OnApplicationQuit && Engine::Application::IsPlaying() && !Engine::Application::IsQuitting()) {
        Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
        Engine::Object::DontDestroyOnLoad(object);
        s_Instance = object->AddComponent<MeshLoader>();
    }
    return s_Instance.Get();
}

std::shared_ptr<MeshLoadOperation> MeshLoader::Load(const std::string& assetGuid, int priority) {
    std::shared_ptr<MeshLoadOperation> operation = Find(assetGuid);
    const float now = Engine::Time::RealtimeSinceStartup();
    if (operation) {
        // A repeated request can raise the priority but not lower it: 2 then 5 gives 5, and a
        // later 1 leaves it at 5.
        operation->SetPriority(std::max(operation->Priority(), priority));
        operation->SetTimestamp(now);
    } else {
        operation = std::make_shared<MeshLoadOperation>(assetGuid, this, priority, now);
        m_CachedOperations[assetGuid] = operation;
    }
    if (operation->Asset()) {
        operation->SetState(MeshLoadOperationState::Done);
        return operation;
    }
    // Without this reset the next CleanUp would drop the operation again. If it is still queued,
    // it simply keeps its place.
    if (operation->State() == MeshLoadOperationState::Cancelled) operation->SetState(MeshLoadOperationState::Unknown);
    // A load that ended without an asset is not tried again while the operation lives.
    if (operation->State() == MeshLoadOperationState::Done) return operation;
    // A shared operation must be queued once, however many animators ask for it.
    if (std::find(m_ActiveOperations.begin(), m_ActiveOperations.end(), operation) == m_ActiveOperations.end())
        m_ActiveOperations.push_back(operation);
    return operation;
}

std::shared_ptr<MeshLoadOperation> MeshLoader::Find(const std::string& assetGuid) {
    auto it = m_CachedOperations.find(assetGuid);
    if (it == m_CachedOperations.end()) return nullptr;
    std::shared_ptr<MeshLoadOperation> operation = it->second.lock();
    // An expired entry is erased on lookup, so Load then makes a fresh operation for the guid.
    if (!operation) m_CachedOperations.erase(it);
    return operation;
}

void MeshLoader::CancelAllLoadOperations() {
    for (const auto& operation : m_ActiveOperations)
        if (operation->State() != MeshLoadOperationState::Done) operation->SetState(MeshLoadOperationState::Cancelled);
}

void MeshLoader::CleanUp() {
    // Walks backwards so that an erase shifts only entries already visited: removing index 1 of 3
    // moves the old index 2, which was handled first.
    for (size_t i = m_ActiveOperations.size(); i-- > 0;) {
        MeshLoadOperation& operation = *m_ActiveOperations[i];
        // An asset outranks a cancel: an operation cancelled after its asset arrived still ends as
        // Done.
        if (operation.Asset()) operation.SetState(MeshLoadOperationState::Done);
        if (operation.State() == MeshLoadOperationState::Done || operation.State() == MeshLoadOperationState::Cancelled)
            m_ActiveOperations.erase(m_ActiveOperations.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void MeshLoader::Awake() {
    m_ActiveOperations.clear();
    m_CachedOperations.clear();
}

// Operations queued before this point wait, since the loader runs nothing until its routine
// starts.
void MeshLoader::Start() {
    StartRoutine(MainRoutine(), "MeshLoader");
}

void MeshLoader::OnApplicationQuit() {
    s_OnApplicationQuit = true;
}

Engine::Routine MeshLoader::MainRoutine() {
    while (true) {
        bool waited = false;
        if (!m_ActiveOperations.empty()) {
            // Drops cancelled operations before the front one is chosen, so they are not run.
            CleanUp();
            // Stable: operations requested at the same instant (the same frame of a headless run) keep their queue
            // order.
            std::stable_sort(m_ActiveOperations.begin(), m_ActiveOperations.end(),
                             [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
            if (!m_ActiveOperations.empty()) {
                // Awaiting the run keeps loads sequential. Requests that arrive meanwhile join the
                // queue and are ranked in the next round's sort.
                Engine::RoutineHandle run = m_ActiveOperations.front()->Run();
                co_await run;
                waited = true;
            }
        }
        // With nothing to run, the loop must still suspend here, or it would spin without giving
        // the frame back.
        if (!waited) co_await Engine::NextFrame();
        CleanUp();
        if (s_UnloadUnusedAssetsFlag) {
            // Find erases only the guid it is asked for, so entries nobody looks up again are
            // swept here.
            for (auto it = m_CachedOperations.begin(); it != m_CachedOperations.end();)
                it = it->second.expired() ? m_CachedOperations.erase(it) : std::next(it);
            std::shared_ptr<Engine::AsyncOperation> unload =
                m_OnUnloadUnusedAssets ? m_OnUnloadUnusedAssets() : Engine::Resources::UnloadUnusedAssets();
            if (unload) co_await unload;
            s_UnloadUnusedAssetsFlag = false;
        }
    }
}

} // namespace PelkEngine

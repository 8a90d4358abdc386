/*
 * Loads one animation by guid in a routine on the host behaviour and lets others wait for the end.
 * Run moves the state from Unknown to Running, RunAsync moves it to Done, and Cancel can end it
 * early; WaitRoutine polls that state once a frame. Routines hold the operation weakly, so it must
 * be owned by a shared pointer for them to find it. Its destruction asks the loader to unload
 * unused assets.
 */
#include "src/mesh/legacy/MeshLoadOperation.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/mesh/legacy/MeshLoader.h"

#include "engine/core/StaticResets.h"
#include "engine/routine/NextFrame.h"

#include <exception>

namespace PelkEngine {

MeshLoadOperationSortOrder MeshLoadOperation::s_PrioritySortOrder = MeshLoadOperationSortOrder::Descending;
MeshLoadOperationSortOrder MeshLoadOperation::s_TimestampSortOrder = MeshLoadOperationSortOrder::Descending;

ENGINE_STATIC_RESET(MeshLoadOperation::ResetStatics);

void MeshLoadOperation::ResetStatics() {
    s_PrioritySortOrder = MeshLoadOperationSortOrder::Descending;
    s_TimestampSortOrder = MeshLoadOperationSortOrder::Descending;
}

MeshLoadOperation::MeshLoadOperation(std::string assetGuid, Engine::Behaviour* behaviour, int priority, float timestamp)
    : m_AssetGuid(std::move(assetGuid)), m_Behaviour(behaviour), m_Priority(priority), m_Timestamp(timestamp) {}

MeshLoadOperation::~MeshLoadOperation() {
    MeshLoader::UnloadUnusedAssets();
}

void MeshLoadOperation::Cancel() {
    // A finished operation stays Done and keeps its asset.
    if (m_State != MeshLoadOperationState::Done) m_State = MeshLoadOperationState::Cancelled;
}

// Priority decides and the timestamp breaks ties. With descending order, priority 5 against 2
// gives -1, and among equals the later timestamp gives -1; ascending order flips the sign.
int MeshLoadOperation::CompareTo(const MeshLoadOperation& other) const {
    if (m_Priority == other.m_Priority) {
        if (m_Timestamp == other.m_Timestamp) return 0;
        const int result = other.m_Timestamp < m_Timestamp ? -1 : 1;
        return s_TimestampSortOrder == MeshLoadOperationSortOrder::Ascending ? -result : result;
    }
    const int result = other.m_Priority < m_Priority ? -1 : 1;
    return s_PrioritySortOrder == MeshLoadOperationSortOrder::Ascending ? -result : result;
}

Engine::RoutineHandle MeshLoadOperation::Run() {
    if (m_Asset) {
        m_State = MeshLoadOperationState::Done;
        return {};
    }
    // Only an operation that has not started gets past here, so a second Run cannot start a second
    // load.
    if (m_State != MeshLoadOperationState::Unknown) return {};
    Engine::Behaviour* host = m_Behaviour.Get();
    if (!host) {
        m_State = MeshLoadOperationState::Done; // nothing can load it: done without an asset
        return {};
    }
    m_State = MeshLoadOperationState::Running;
    host->StartRoutine(RunAsync(weak_from_this()));
    return Wait();
}

Engine::RoutineHandle MeshLoadOperation::Wait() {
    Engine::Behaviour* host = m_Behaviour.Get();
    // Without a host no routine can run, so the caller gets an empty handle.
    if (!host) return {};
    return host->StartRoutine(WaitRoutine(weak_from_this()));
}

Engine::Routine MeshLoadOperation::WaitRoutine(std::weak_ptr<MeshLoadOperation> weak) {
    while (true) {
        {
            // The lock lives only in this inner scope. Held across the suspension below, it would
            // keep the operation alive for as long as someone waits.
            auto operation = weak.lock();
            if (!operation || operation->m_State == MeshLoadOperationState::Cancelled ||
                operation->m_State == MeshLoadOperationState::Done)
                co_return;
        }
        co_await Engine::NextFrame();
    }
}

Engine::Routine MeshLoadOperation::RunAsync(std::weak_ptr<MeshLoadOperation> weak) {
    // The request is given a raw pointer to this reference, so the routine owns it until the load
    // has finished.
    auto reference = std::make_shared<PelkCore::Resources::ResourceReference>();
    std::shared_ptr<PelkCore::Resources::ResourceReferenceLoaderRequest> request;
    {
        auto operation = weak.lock();
        if (!operation) co_return;
        if (operation->m_Asset) {
            operation->m_State = MeshLoadOperationState::Done;
            co_return;
        }
        operation->m_State = MeshLoadOperationState::Running;
        reference->SetGuid(operation->m_AssetGuid);
        try {
            request = PelkCore::Resources::ResourceReferenceLoader::LoadAsync<MeshAnimationAsset>(reference.get());
        } catch (const std::exception&) {
            // A request that fails to start still ends as Done, which releases the waiters.
            operation->m_State = MeshLoadOperationState::Done;
            co_return;
        }
    }
    co_await request;

    // Locked again because the operation may have been released or cancelled during the wait.
    auto operation = weak.lock();
    // A cancelled load keeps no asset; a released one has nobody to tell.
    if (!operation || operation->m_State == MeshLoadOperationState::Cancelled) co_return;
    // The request's error is not read: a failed or mismatched load ends Done without an asset.
    operation->m_Asset = request->AssetAs<MeshAnimationAsset>();
    // Set after the asset, so whoever sees Done can read the result.
    operation->m_State = MeshLoadOperationState::Done;
}

} // namespace PelkEngine

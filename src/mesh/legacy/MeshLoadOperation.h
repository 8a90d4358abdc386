#pragma once

#include "src/mesh/legacy/MeshAnimationAsset.h"
#include "src/mesh/legacy/MeshLoadOperationSortOrder.h"
#include "src/mesh/legacy/MeshLoadOperationState.h"

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PelkEngine {

// One load of a mesh animation by guid, shared by every animator that asked for it. The loader's cache holds it
// weakly, so it lives as long as an animator (or the loader's queue) holds it; its end asks for an unload of
// unused assets. A failed load ends Done with no asset and no message, and is not tried again while it lives.
class MeshLoadOperation : public std::enable_shared_from_this<MeshLoadOperation> {
public:
    MeshLoadOperation(std::string assetGuid, Engine::Behaviour* behaviour, int priority, float timestamp);
    ~MeshLoadOperation();
    MeshLoadOperation(const MeshLoadOperation&) = delete;
    MeshLoadOperation& operator=(const MeshLoadOperation&) = delete;

    static MeshLoadOperationSortOrder PrioritySortOrder() { return s_PrioritySortOrder; }
    static void SetPrioritySortOrder(MeshLoadOperationSortOrder order) { s_PrioritySortOrder = order; }
    static MeshLoadOperationSortOrder TimestampSortOrder() { return s_TimestampSortOrder; }
    static void SetTimestampSortOrder(MeshLoadOperationSortOrder order) { s_TimestampSortOrder = order; }

    const Engine::Asset<MeshAnimationAsset>& Asset() const { return m_Asset; }
    void SetAsset(Engine::Asset<MeshAnimationAsset> asset) { m_Asset = std::move(asset); }
    const std::string& AssetGuid() const { return m_AssetGuid; }
    Engine::Behaviour* Behaviour() const { return m_Behaviour.Get(); }
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    MeshLoadOperationState State() const { return m_State; }
    void SetState(MeshLoadOperationState state) { m_State = state; }
    float Timestamp() const { return m_Timestamp; }
    void SetTimestamp(float timestamp) { m_Timestamp = timestamp; }

    void Cancel();
    // Negative when this one goes first.
    int CompareTo(const MeshLoadOperation& other) const;
    // Starts the load when it has not started: a wait for its end, or an empty handle.
    Engine::RoutineHandle Run();
    // Ends once the operation is Cancelled or Done (or gone); empty when the host is gone.
    Engine::RoutineHandle Wait();

    static void ResetStatics();

private:
    static Engine::Routine RunAsync(std::weak_ptr<MeshLoadOperation> weak);
    static Engine::Routine WaitRoutine(std::weak_ptr<MeshLoadOperation> weak);

    static MeshLoadOperationSortOrder s_PrioritySortOrder;
    static MeshLoadOperationSortOrder s_TimestampSortOrder;

    Engine::Asset<MeshAnimationAsset> m_Asset;
    std::string m_AssetGuid;
    Engine::Ref<Engine::Behaviour> m_Behaviour;
    int m_Priority = 0;
    MeshLoadOperationState m_State = MeshLoadOperationState::Unknown;
    float m_Timestamp = 0.0f;
};

} // namespace PelkEngine

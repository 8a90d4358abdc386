#pragma once

#include "src/mesh/legacy/MeshLoadOperation.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/AsyncOperation.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PelkEngine {

// Loads mesh animations by guid for asynchronous animators, one load at a time, highest priority first and among
// equal priorities the newest request first. One operation per guid is shared while anyone holds it. Lives on the
// object "MeshLoader", kept across scene loads, from the first read of Instance until the application quits.
class MeshLoader : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(MeshLoader);

public:
    static constexpr const char* ObjectName = "MeshLoader";

    // Made on first use; null once the application quits.
    static MeshLoader* Instance();

    // The guid's shared operation, queued unless it is done; an empty guid's load ends done without an asset.
    std::shared_ptr<MeshLoadOperation> Load(const std::string& assetGuid, int priority = 0);
    std::shared_ptr<MeshLoadOperation> Find(const std::string& assetGuid);
    // Every queued operation that is not Done becomes Cancelled; the queue drops them at its next clean-up.
    void CancelAllLoadOperations();
    static void UnloadUnusedAssets() { s_UnloadUnusedAssetsFlag = true; }

    using UnloadFunction = std::function<std::shared_ptr<Engine::AsyncOperation>()>;

    const std::vector<std::shared_ptr<MeshLoadOperation>>& ActiveOperations() const { return m_ActiveOperations; }
    void SetActiveOperations(std::vector<std::shared_ptr<MeshLoadOperation>> operations) {
        m_ActiveOperations = std::move(operations);
    }
    const std::map<std::string, std::weak_ptr<MeshLoadOperation>>& CachedOperations() const {
        return m_CachedOperations;
    }
    void SetCachedOperations(std::map<std::string, std::weak_ptr<MeshLoadOperation>> operations) {
        m_CachedOperations = std::move(operations);
    }
    // Replaces the engine's release of unused assets when set.
    const UnloadFunction& OnUnloadUnusedAssets() const { return m_OnUnloadUnusedAssets; }
    void SetOnUnloadUnusedAssets(UnloadFunction function) { m_OnUnloadUnusedAssets = std::move(function); }
    static bool UnloadUnusedAssetsFlag() { return s_UnloadUnusedAssetsFlag; }
    static void SetUnloadUnusedAssetsFlag(bool flag) { s_UnloadUnusedAssetsFlag = flag; }
    static bool IsQuitting() { return s_OnApplicationQuit; }

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    Engine::Routine MainRoutine();
    void CleanUp();

    static Engine::Ref<MeshLoader> s_Instance;
    static bool s_OnApplicationQuit;
    static bool s_UnloadUnusedAssetsFlag;

    std::vector<std::shared_ptr<MeshLoadOperation>> m_ActiveOperations;
    std::map<std::string, std::weak_ptr<MeshLoadOperation>> m_CachedOperations;
    UnloadFunction m_OnUnloadUnusedAssets;
};

} // namespace PelkEngine

#pragma once

#include "src/core/assetbundles/IAssetBundleAdaptor.h"

#include "engine/routine/Routine.h"

#include <memory>
#include <string>

namespace PelkCore::AssetBundles {

// The state every source adaptor shares, and its routine on the bundle loader.
class AssetBundleAdaptorBase : public IAssetBundleAdaptor {
public:
    // Text of an adaptor whose routine was stopped before it finished (its host was destroyed).
    static constexpr const char* StoppedError = "Could not load asset bundle: the load was stopped before it finished.";

    Engine::Asset<Engine::AssetBundle> GetAssetBundle() const override { return m_AssetBundle; }
    std::string AssetBundleName() const override { return m_AssetBundleName; }
    std::string Error() const override { return m_Error; }
    bool KeepWaiting() const override { return m_KeepWaiting; }
    float Progress() const override { return m_Progress; }
    void Dispose() override;

protected:
    // Begins the load of the bundle and starts the routine on the bundle loader (its first step runs now); without
    // a loader (the application is quitting) nothing starts: no name, not waiting, no error.
    void StartOnLoader(std::string assetBundleName, Engine::Routine routine);
    void Begin(std::string assetBundleName);
    void Succeed(Engine::Asset<Engine::AssetBundle> bundle);
    void Fail(std::string error);
    // Lets go of the work in progress (a web request, a file load); called by Dispose.
    virtual void DropWork() {}

    // Held by a routine: a routine frame freed before it finished leaves the adaptor failed, not waiting.
    class StopGuard {
    public:
        explicit StopGuard(std::shared_ptr<AssetBundleAdaptorBase> adaptor) : m_Adaptor(std::move(adaptor)) {}
        StopGuard(const StopGuard&) = delete;
        StopGuard& operator=(const StopGuard&) = delete;
        ~StopGuard() {
            if (m_Adaptor->m_KeepWaiting) m_Adaptor->Fail(StoppedError);
        }

    private:
        std::shared_ptr<AssetBundleAdaptorBase> m_Adaptor;
    };

    Engine::Asset<Engine::AssetBundle> m_AssetBundle;
    std::string m_AssetBundleName;
    Engine::RoutineHandle m_Routine;
    std::string m_Error;
    bool m_KeepWaiting = false;
    float m_Progress = 0.0f;
};

} // namespace PelkCore::AssetBundles

/*
 * Moves an adaptor through its load: Begin marks it waiting at progress 0, then Succeed ends it at
 * 1 with a bundle or Fail at -1 with an error. Dispose stops the routine and empties the result.
 */
#include "src/core/assetbundles/AssetBundleAdaptorBase.h"

#include "src/core/assetbundles/AssetBundleLoader.h"

namespace PelkCore::AssetBundles {

void AssetBundleAdaptorBase::Dispose() {
    // Stopping can free the routine's frame, whose StopGuard then calls Fail. The fields are
    // cleared after this so that its error does not remain.
    if (m_Routine.IsRunning())
        if (AssetBundleLoader* loader = AssetBundleLoader::Find()) loader->StopRoutine(m_Routine);
    m_Routine = {};
    DropWork();
    m_AssetBundle = nullptr;
    m_AssetBundleName.clear();
    m_Error.clear();
    m_KeepWaiting = false;
}

void AssetBundleAdaptorBase::StartOnLoader(std::string assetBundleName, Engine::Routine routine) {
    AssetBundleLoader* loader = AssetBundleLoader::Instance();
    if (!loader) return;
    // Must precede StartRoutine: the routine's first step runs inside that call and may already
    // finish the load, which a later Begin would wipe out.
    Begin(std::move(assetBundleName));
    m_Routine = loader->StartRoutine(std::move(routine));
}

void AssetBundleAdaptorBase::Begin(std::string assetBundleName) {
    m_AssetBundle = nullptr;
    m_AssetBundleName = std::move(assetBundleName);
    m_Error.clear();
    m_KeepWaiting = true;
    m_Progress = 0.0f;
}

void AssetBundleAdaptorBase::Succeed(Engine::Asset<Engine::AssetBundle> bundle) {
    m_AssetBundle = std::move(bundle);
    m_Error.clear();
    m_Progress = 1.0f;
    m_KeepWaiting = false;
}

void AssetBundleAdaptorBase::Fail(std::string error) {
    m_AssetBundle = nullptr;
    m_Error = std::move(error);
    m_Progress = -1.0f;
    m_KeepWaiting = false;
}

} // namespace PelkCore::AssetBundles

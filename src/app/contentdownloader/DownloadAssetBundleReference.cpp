#include "src/app/contentdownloader/DownloadAssetBundleReference.h"

#include "src/core/assetbundles/AssetBundleLoader.h"
#include "src/core/assetbundles/AssetBundleMap.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/routine/NextFrame.h"

namespace PelkApp::ContentDownloader {

using PelkCore::AssetBundles::AssetBundleLoader;
using PelkCore::AssetBundles::AssetBundleMap;

std::map<std::string, std::shared_ptr<DownloadAssetBundleReference>> DownloadAssetBundleReference::s_References;
DownloadAssetBundleReference::AdaptorFactory DownloadAssetBundleReference::s_CreateAdaptor;

ENGINE_STATIC_RESET(DownloadAssetBundleReference::ResetStatics);

void DownloadAssetBundleReference::ResetStatics() {
    // Handles still held elsewhere belong to an engine that is gone: they end, and their later releases do nothing
    // instead of reaching into the next engine.
    for (auto& [name, reference] : s_References) {
        reference->m_ReferenceCount = -1;
        reference->m_KeepWaiting = false;
        reference->m_AssetBundle = nullptr;
        reference->m_Adaptor = nullptr;
        reference->m_LoadRoutine = {};
        reference->m_Error = Engine::Format(DisposedError, name);
    }
    s_References.clear();
    s_CreateAdaptor = nullptr;
}

const std::map<std::string, std::shared_ptr<DownloadAssetBundleReference>>& DownloadAssetBundleReference::References() {
    return s_References;
}

void DownloadAssetBundleReference::SetCreateAdaptor(AdaptorFactory factory) {
    s_CreateAdaptor = std::move(factory);
}

std::shared_ptr<DownloadAssetBundleReference>
DownloadAssetBundleReference::FindReference(const std::string& assetBundleName) {
    if (assetBundleName.empty()) throw Engine::ArgumentNullException("assetBundleName", "assetBundleName");
    auto found = s_References.find(assetBundleName);
    if (found == s_References.end()) return nullptr;
    std::shared_ptr<DownloadAssetBundleReference> reference = found->second;
    reference->Retain();
    reference->Autorelease();
    return reference;
}

std::shared_ptr<DownloadAssetBundleReference>
DownloadAssetBundleReference::FindOrCreateReference(const std::string& assetBundleName) {
    if (assetBundleName.empty()) throw Engine::ArgumentNullException("assetBundleName", "assetBundleName");
    if (!s_References.contains(assetBundleName)) {
        std::shared_ptr<DownloadAssetBundleReference> created = Create(assetBundleName);
        if (!s_References.contains(assetBundleName)) return created;
    }
    return FindReference(assetBundleName);
}

DownloadAssetBundleReference::Adaptor
DownloadAssetBundleReference::CreateCustomOrDefaultAdaptor(const std::string& assetBundleName) {
    if (s_CreateAdaptor) return s_CreateAdaptor(assetBundleName);
    return AssetBundleMap::Instance().CreateAdaptor(assetBundleName, false, nullptr);
}

DownloadAssetBundleReference::DownloadAssetBundleReference(Key, std::string assetBundleName)
    : m_AssetBundleName(std::move(assetBundleName)) {}

DownloadAssetBundleReference::~DownloadAssetBundleReference() = default;

std::shared_ptr<DownloadAssetBundleReference> DownloadAssetBundleReference::Create(const std::string& assetBundleName) {
    AssetBundleLoader* loader = AssetBundleLoader::Instance();
    if (!loader) {
        // Empty, but saying why: a caller waiting on it must not take it for a finished download.
        auto empty = std::make_shared<DownloadAssetBundleReference>(Key{}, std::string());
        empty->Fail(Engine::Format(NoLoaderError, assetBundleName));
        return empty;
    }
    auto reference = std::make_shared<DownloadAssetBundleReference>(Key{}, assetBundleName);
    s_References[assetBundleName] = reference;
    reference->m_KeepWaiting = true;
    reference->m_ReferenceCount = 1;
    reference->Autorelease();
    reference->m_LoadRoutine = loader->StartRoutine(DownloadAssetBundleReferenceImpl(reference));
    return reference;
}

void DownloadAssetBundleReference::Retain() {
    if (m_ReferenceCount >= 0) ++m_ReferenceCount;
}

void DownloadAssetBundleReference::Release() {
    if (m_ReferenceCount < 0) return;
    if (m_ReferenceCount > 0) --m_ReferenceCount;
    if (m_ReferenceCount == 0) Dispose();
}

void DownloadAssetBundleReference::Autorelease() {
    if (AssetBundleLoader* loader = AssetBundleLoader::Find())
        loader->StartRoutine(ReleaseNextFrame(shared_from_this()));
}

Engine::Routine DownloadAssetBundleReference::ReleaseNextFrame(std::shared_ptr<DownloadAssetBundleReference> self) {
    co_await Engine::NextFrame();
    self->Release();
}

void DownloadAssetBundleReference::Fail(std::string error) {
    m_Error = std::move(error);
    m_Progress = -1.0f;
    m_KeepWaiting = false;
}

Engine::Routine
DownloadAssetBundleReference::DownloadAssetBundleReferenceImpl(std::shared_ptr<DownloadAssetBundleReference> self) {
    self->Retain();
    // Drops the routine's reference however it ends; a load cut short (its host destroyed) fails instead of
    // waiting for ever.
    struct Hold {
        std::shared_ptr<DownloadAssetBundleReference> reference;
        ~Hold() {
            if (reference->m_KeepWaiting)
                reference->Fail(Engine::Format("Could not download asset bundle {0}: the load was stopped.",
                                               reference->m_AssetBundleName));
            reference->m_LoadRoutine = {};
            reference->Release();
        }
    } hold{self};

    try {
        self->m_Adaptor = CreateCustomOrDefaultAdaptor(self->m_AssetBundleName);
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception);
        self->m_Adaptor = nullptr;
    }
    if (!self->m_Adaptor) {
        self->Fail(Engine::Format("Could not create adaptor for asset bundle: {0}", self->m_AssetBundleName));
        co_return;
    }
    while (self->m_Adaptor && !self->m_Adaptor->IsDone()) {
        self->m_Progress = self->m_Adaptor->Progress();
        co_await Engine::NextFrame();
    }
    if (!self->m_Adaptor) co_return;
    std::string error = self->m_Adaptor->Error();
    if (error.empty()) {
        self->m_AssetBundle = self->m_Adaptor->GetAssetBundle();
        self->m_Progress = 1.0f;
        self->m_KeepWaiting = false;
    } else {
        Adaptor adaptor = std::move(self->m_Adaptor);
        self->m_Adaptor = nullptr;
        adaptor->Dispose();
        self->Fail(std::move(error));
    }
}

void DownloadAssetBundleReference::Dispose() {
    std::shared_ptr<DownloadAssetBundleReference> keep = shared_from_this();
    Engine::Log::WarningFormat("DownloadAssetBundleReference.Dispose(): {0}", m_AssetBundleName);
    const std::string name = m_AssetBundleName;
    m_ReferenceCount = -1;
    auto found = s_References.find(name);
    if (found != s_References.end() && found->second.get() == this) {
        s_References.erase(found);
        m_AssetBundleName.clear();
    }
    if (m_LoadRoutine.IsRunning())
        if (AssetBundleLoader* loader = AssetBundleLoader::Find()) loader->StopRoutine(m_LoadRoutine);
    m_LoadRoutine = {};
    if (m_AssetBundle) m_AssetBundle->Unload(false);
    m_AssetBundle = nullptr;
    if (Adaptor adaptor = std::move(m_Adaptor)) {
        m_Adaptor = nullptr;
        adaptor->Dispose();
    }
    m_KeepWaiting = false;
    if (m_Error.empty()) m_Error = Engine::Format(DisposedError, name.empty() ? std::string("(none)") : name);
}

} // namespace PelkApp::ContentDownloader

#include "src/core/assetbundles/AssetBundleReference.h"

#include "src/core/assetbundles/AssetBundleLoader.h"
#include "src/core/assetbundles/AssetBundleMap.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/StaticResets.h"
#include "engine/routine/NextFrame.h"

namespace PelkCore::AssetBundles {

std::map<std::string, std::shared_ptr<AssetBundleReference>> AssetBundleReference::s_References;
AssetBundleReference::AdaptorFactory AssetBundleReference::s_CreateAdaptor;

ENGINE_STATIC_RESET(AssetBundleReference::ResetStatics);

void AssetBundleReference::ResetStatics() {
    // References still held elsewhere belong to an engine that is gone: they end, and their later releases do
    // nothing instead of unloading through the next engine.
    for (auto& [name, reference] : s_References) {
        reference->m_ReferenceCount = -1;
        reference->m_KeepWaiting = false;
        reference->m_AssetBundle = nullptr;
        reference->m_Adaptor = nullptr;
        reference->m_LoadRoutine = {};
    }
    s_References.clear();
    s_CreateAdaptor = nullptr;
}

const std::map<std::string, std::shared_ptr<AssetBundleReference>>& AssetBundleReference::References() {
    return s_References;
}

void AssetBundleReference::SetCreateAdaptor(AdaptorFactory factory) {
    s_CreateAdaptor = std::move(factory);
}

std::shared_ptr<AssetBundleReference> AssetBundleReference::FindReference(const std::string& assetBundleName) {
    if (assetBundleName.empty()) throw Engine::ArgumentNullException("assetBundleName", "assetBundleName");
    auto it = s_References.find(assetBundleName);
    if (it == s_References.end()) return nullptr;
    std::shared_ptr<AssetBundleReference> reference = it->second;
    reference->Retain();
    reference->Autorelease();
    return reference;
}

std::shared_ptr<AssetBundleReference> AssetBundleReference::FindOrCreateReference(const std::string& assetBundleName) {
    if (assetBundleName.empty()) throw Engine::ArgumentNullException("assetBundleName", "assetBundleName");
    if (!s_References.count(assetBundleName)) {
        std::shared_ptr<AssetBundleReference> created = Create(assetBundleName);
        // Without a loader (quitting) it failed at once: handed out, but not registered.
        if (!s_References.count(assetBundleName)) return created;
    }
    return FindReference(assetBundleName);
}

std::shared_ptr<IAssetBundleAdaptor>
AssetBundleReference::CreateCustomOrDefaultAdaptor(const std::string& assetBundleName) {
    if (s_CreateAdaptor) return s_CreateAdaptor(assetBundleName);
    return AssetBundleMap::Instance().CreateAdaptor(assetBundleName, false, nullptr);
}

AssetBundleReference::AssetBundleReference(std::string assetBundleName)
    : m_AssetBundleName(std::move(assetBundleName)) {}

std::shared_ptr<AssetBundleReference> AssetBundleReference::Create(const std::string& assetBundleName) {
    auto reference = std::make_shared<AssetBundleReference>(assetBundleName);
    AssetBundleLoader* loader = AssetBundleLoader::Instance();
    if (!loader) {
        // Done at once, and it says why instead of reporting nothing.
        reference->m_Error = Engine::Format(NoLoaderError, assetBundleName);
        reference->m_Progress = -1.0f;
        return reference;
    }
    s_References[assetBundleName] = reference;
    reference->m_KeepWaiting = true;
    reference->m_ReferenceCount = 1;
    reference->Autorelease();
    reference->m_LoadRoutine = loader->StartRoutine(Load(reference));
    return reference;
}

void AssetBundleReference::Retain() {
    if (m_ReferenceCount >= 0) ++m_ReferenceCount;
}

void AssetBundleReference::Release() {
    if (m_ReferenceCount <= 0) return;
    if (--m_ReferenceCount == 0) {
        m_ReferenceCount = -1;
        Dispose();
    }
}

void AssetBundleReference::Autorelease() {
    if (AssetBundleLoader* loader = AssetBundleLoader::Instance())
        loader->StartRoutine(ReleaseNextFrame(shared_from_this()));
}

Engine::Routine AssetBundleReference::ReleaseNextFrame(std::shared_ptr<AssetBundleReference> self) {
    co_await Engine::NextFrame();
    self->Release();
}

Engine::Routine AssetBundleReference::Load(std::shared_ptr<AssetBundleReference> self) {
    self->Retain();
    // Frees the routine's hold however it ends; a load cut short (its host destroyed) fails instead of waiting.
    struct Hold {
        std::shared_ptr<AssetBundleReference> reference;
        ~Hold() {
            if (reference->m_KeepWaiting) {
                reference->m_Error = Engine::Format("Could not load asset bundle {0}: the load was stopped.",
                                                    reference->m_AssetBundleName);
                reference->m_Progress = -1.0f;
                reference->m_KeepWaiting = false;
            }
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
        self->m_Error = Engine::Format("Could not create adaptor for asset bundle: {0}", self->m_AssetBundleName);
        self->m_Progress = -1.0f;
        self->m_KeepWaiting = false;
        co_return;
    }
    while (self->m_Adaptor && !self->m_Adaptor->IsDone()) {
        self->m_Progress = self->m_Adaptor->Progress();
        co_await Engine::NextFrame();
    }
    if (self->m_Adaptor) self->Finish();
}

void AssetBundleReference::Finish() {
    std::string error = m_Adaptor->Error();
    Engine::Asset<Engine::AssetBundle> bundle = m_Adaptor->GetAssetBundle();
    // An adaptor that ends with neither a bundle nor an error has still failed.
    if (error.empty() && !bundle)
        error = Engine::Format("Could not load asset bundle {0}: the adaptor gave no bundle.", m_AssetBundleName);
    if (error.empty()) {
        m_AssetBundle = std::move(bundle);
        m_Progress = 1.0f;
    } else {
        m_Error = std::move(error);
        std::shared_ptr<IAssetBundleAdaptor> adaptor = std::move(m_Adaptor);
        m_Adaptor = nullptr;
        adaptor->Dispose();
        m_Progress = -1.0f;
    }
    m_KeepWaiting = false;
}

void AssetBundleReference::Dispose() {
    std::shared_ptr<AssetBundleReference> keep = shared_from_this();
    Engine::Log::WarningFormat("AssetBundleReference.Dispose(): {0}", m_AssetBundleName);
    auto it = s_References.find(m_AssetBundleName);
    if (it != s_References.end() && it->second.get() == this) s_References.erase(it);
    if (m_LoadRoutine.IsRunning())
        if (AssetBundleLoader* loader = AssetBundleLoader::Find()) loader->StopRoutine(m_LoadRoutine);
    m_LoadRoutine = {};
    if (m_AssetBundle) m_AssetBundle->Unload(false);
    m_AssetBundle = nullptr;
    if (m_Adaptor) {
        std::shared_ptr<IAssetBundleAdaptor> adaptor = std::move(m_Adaptor);
        m_Adaptor = nullptr;
        adaptor->Dispose();
    }
    m_KeepWaiting = false;
    m_Error.clear();
}

} // namespace PelkCore::AssetBundles

#pragma once

#include "src/core/assetbundles/AssetBundleLoader.h"
#include "src/core/assetbundles/AssetBundleMap.h"
#include "src/core/assetbundles/IAssetBundleAdaptor.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/core/Asset.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/routine/NextFrame.h"
#include "engine/routine/Routine.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace PelkCore::AssetBundles {

// The app's bundle handles and the content downloader's share their registry, counting and load routine; only
// their texts and a few steps differ. Each Derived gets its own registry and adaptor hook, and states (private
// ones through friendship):
//   StoppedError                   text with {0} for the bundle name;
//   DisposeLogName                 the name in the Dispose() warning;
//   LogContext()                   the context object of that warning (its console group), or null;
//   AutoreleaseCreatesLoader       Autorelease() creates the loader (Instance) rather than only finding it;
//   Make(name)                     a new Derived.
// A new handle carries one reference released a frame later; each FindReference adds another; the load holds one
// while it runs. A release that leaves the count at 0 disposes it (count -1) and takes it out of the registry.
// Made after the application began to quit (no bundle loader), a handle is still registered under the name but
// is done at once with no name of its own, no bundle, no error and a count of 0 (which FindReference then raises
// with no release to follow, as no loader runs it). An adaptor done with neither error nor bundle leaves the handle
// loaded without one.
template <class Derived> class SharedBundleReference : public std::enable_shared_from_this<Derived> {
public:
    using AdaptorFactory = std::function<std::shared_ptr<IAssetBundleAdaptor>(const std::string& assetBundleName)>;

    // By bundle name.
    static const std::map<std::string, std::shared_ptr<Derived>>& References() { return s_References; }
    // Replaces the bundle map as the source of adaptors (none by default); reset with each engine.
    static void SetCreateAdaptor(AdaptorFactory factory) { s_CreateAdaptor = std::move(factory); }

    // The registered handle with one more reference released a frame later; null (nothing started) when the name
    // is not registered. ArgumentNullException for an empty name.
    static std::shared_ptr<Derived> FindReference(const std::string& assetBundleName) {
        if (assetBundleName.empty()) throw Engine::ArgumentNullException("assetBundleName", "assetBundleName");
        auto found = s_References.find(assetBundleName);
        if (found == s_References.end()) return nullptr;
        std::shared_ptr<Derived> reference = found->second;
        reference->Retain();
        reference->Autorelease();
        return reference;
    }

    // The same, registering and starting a new handle when there is none (an empty one without a bundle loader).
    static std::shared_ptr<Derived> FindOrCreateReference(const std::string& assetBundleName) {
        if (assetBundleName.empty()) throw Engine::ArgumentNullException("assetBundleName", "assetBundleName");
        if (!s_References.contains(assetBundleName)) Create(assetBundleName);
        return FindReference(assetBundleName);
    }

    // The hook's adaptor when set, else the bundle map's.
    static std::shared_ptr<IAssetBundleAdaptor> CreateCustomOrDefaultAdaptor(const std::string& assetBundleName) {
        if (s_CreateAdaptor) return s_CreateAdaptor(assetBundleName);
        return AssetBundleMap::Instance().CreateAdaptor(assetBundleName, false, nullptr);
    }

    // Handles still held elsewhere belong to an engine that is gone: they end, and their later releases do nothing
    // instead of reaching into the next engine.
    static void ResetStatics() {
        for (auto& entry : s_References) {
            const std::shared_ptr<Derived>& reference = entry.second;
            reference->m_ReferenceCount = -1;
            reference->m_KeepWaiting = false;
            reference->m_AssetBundle = nullptr;
            reference->m_Adaptor = nullptr;
            reference->m_LoadRoutine = {};
            reference->m_Error.clear();
        }
        s_References.clear();
        s_CreateAdaptor = nullptr;
    }

    void Retain() {
        if (m_ReferenceCount >= 0) ++m_ReferenceCount;
    }

    // Also at a count of 0 (a handle made without a loader): that release disposes it.
    void Release() {
        if (m_ReferenceCount < 0) return;
        if (m_ReferenceCount > 0) --m_ReferenceCount;
        if (m_ReferenceCount == 0) Dispose();
    }

    // Release one frame from now.
    void Autorelease() {
        AssetBundleLoader* loader =
            Derived::AutoreleaseCreatesLoader ? AssetBundleLoader::Instance() : AssetBundleLoader::Find();
        if (loader) loader->StartRoutine(ReleaseNextFrame(this->shared_from_this()));
    }

    const Engine::Asset<Engine::AssetBundle>& GetAssetBundle() const { return m_AssetBundle; }
    const std::string& AssetBundleName() const { return m_AssetBundleName; }
    // Empty while loading and after success; otherwise why it has no bundle.
    const std::string& Error() const { return m_Error; }
    bool KeepWaiting() const { return m_KeepWaiting; }
    bool IsDone() const { return !m_KeepWaiting; }
    // 0..1 while loading, 1 when loaded, -1 after a failure.
    float Progress() const { return m_Progress; }
    int ReferenceCount() const { return m_ReferenceCount; }
    bool IsDisposed() const { return m_ReferenceCount < 0; }

protected:
    explicit SharedBundleReference(std::string assetBundleName) : m_AssetBundleName(std::move(assetBundleName)) {}

    // Unregisters it (forgetting its name), stops the load, unloads the bundle (keeping the objects taken from it),
    // drops the adaptor and clears the error.
    void Dispose() {
        std::shared_ptr<Derived> keep = this->shared_from_this();
        Engine::Log::WarningFormat(Derived::LogContext(), std::string(Derived::DisposeLogName) + ".Dispose(): {0}",
                                   m_AssetBundleName);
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
        if (std::shared_ptr<IAssetBundleAdaptor> adaptor = std::move(m_Adaptor)) {
            m_Adaptor = nullptr;
            adaptor->Dispose();
        }
        m_KeepWaiting = false;
        m_Error.clear();
    }

    std::shared_ptr<IAssetBundleAdaptor> m_Adaptor;

    static inline AdaptorFactory s_CreateAdaptor;

private:
    // Registered before its load starts, so the load's first step already finds it.
    static void Create(const std::string& assetBundleName) {
        AssetBundleLoader* loader = AssetBundleLoader::Instance();
        // Quitting: nothing is set, and it is done at once.
        if (!loader) {
            s_References[assetBundleName] = Derived::Make("");
            return;
        }
        std::shared_ptr<Derived> reference = Derived::Make(assetBundleName);
        s_References[assetBundleName] = reference;
        reference->m_KeepWaiting = true;
        reference->m_ReferenceCount = 1;
        reference->Autorelease();
        reference->m_LoadRoutine = loader->StartRoutine(Load(reference));
    }

    static Engine::Routine ReleaseNextFrame(std::shared_ptr<Derived> self) {
        co_await Engine::NextFrame();
        self->Release();
    }

    static Engine::Routine Load(std::shared_ptr<Derived> self) {
        self->Retain();
        // Drops the routine's reference however it ends; a load cut short (its host destroyed) fails instead of
        // waiting for ever.
        struct Hold {
            std::shared_ptr<Derived> reference;
            ~Hold() {
                if (reference->m_KeepWaiting)
                    reference->Fail(Engine::Format(Derived::StoppedError, reference->m_AssetBundleName));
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
        if (self->m_Adaptor) self->Finish();
    }

    void Finish() {
        std::string error = m_Adaptor->Error();
        if (error.empty()) {
            m_AssetBundle = m_Adaptor->GetAssetBundle();
            m_Progress = 1.0f;
            m_KeepWaiting = false;
            return;
        }
        std::shared_ptr<IAssetBundleAdaptor> adaptor = std::move(m_Adaptor);
        m_Adaptor = nullptr;
        adaptor->Dispose();
        Fail(std::move(error));
    }

    void Fail(std::string error) {
        m_Error = std::move(error);
        m_Progress = -1.0f;
        m_KeepWaiting = false;
    }

    Engine::Asset<Engine::AssetBundle> m_AssetBundle;
    std::string m_AssetBundleName;
    Engine::RoutineHandle m_LoadRoutine;
    std::string m_Error;
    bool m_KeepWaiting = false;
    float m_Progress = 0.0f;
    int m_ReferenceCount = 0;

    static inline std::map<std::string, std::shared_ptr<Derived>> s_References;
};

} // namespace PelkCore::AssetBundles

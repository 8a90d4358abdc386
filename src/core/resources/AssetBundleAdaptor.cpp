/*
 * Loads one asset out of a bundle and records the outcome in the adaptor the caller polls. Start
 * checks the reference, copies what the load needs and hands Run to the loader; Run marks the load
 * as waiting, then takes the asynchronous path or the immediate one. Both paths look up the
 * source, get a bundle and end in Take, which judges the loaded object, or in Fail when there is
 * no usable bundle.
 */
#include "src/core/resources/AssetBundleAdaptor.h"

#include "src/core/resources/IAssetBundleSource.h"
#include "src/core/resources/IResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace PelkCore::Resources {

namespace {

// Stands in for the bundle loader while none is installed: every bundle fails to load.
class MissingBundle : public AssetBundleHold {
public:
    // Done with an error from construction, so RunAsync leaves at its error check and never
    // reaches the load methods.
    MissingBundle() { Complete("No asset bundle loader is installed."); }
    std::shared_ptr<Engine::Object> LoadAsset(const std::string&, const ResourceAssetType&) override { return nullptr; }
    std::shared_ptr<AssetBundleAssetRequest> LoadAssetAsync(const std::string&, const ResourceAssetType&) override {
        return nullptr;
    }
};

} // namespace

std::shared_ptr<AssetBundleAdaptor> AssetBundleAdaptor::Start(const IResourceReference* reference,
                                                              ResourceAssetType type, bool async) {
    // Bad arguments throw to the caller here, before a routine exists; later failures are reported
    // through Error() instead.
    if (!reference) throw Engine::ArgumentNullException("resourceReference", "resourceReference");
    std::string bundleName = reference->AssetBundleName();
    if (bundleName.empty())
        throw Engine::ArgumentException("resourceReference.AssetBundleName cannot be null.", "resourceReference");
    // The names are copied now because the reference is a raw pointer that may be gone when the
    // routine resumes.
    Target target{std::move(bundleName), reference->AssetPath(), std::move(type)};
    auto adaptor = std::make_shared<AssetBundleAdaptor>();
    ResourceReferenceLoader* loader = ResourceReferenceLoader::Instance();
    // After the application began to quit nothing starts: done at once, with neither asset nor error.
    if (!loader) return adaptor;
    loader->StartRoutine(Run(adaptor, std::move(target), async));
    return adaptor;
}

Engine::Routine AssetBundleAdaptor::Run(std::shared_ptr<AssetBundleAdaptor> self, Target target, bool async) {
    // Begin must come first: a new adaptor counts as done, and the guard acts only on one that is
    // still waiting.
    self->Begin();
    StopGuard guard(self);
    if (async)
        co_await RunAsync(self, std::move(target));
    else
        self->LoadNow(target);
}

// Each early co_return follows a Fail, so the guard in Run finds the load finished and leaves its
// error text alone.
Engine::Routine AssetBundleAdaptor::RunAsync(std::shared_ptr<AssetBundleAdaptor> self, Target target) {
    IAssetBundleSource* source = ResourceReferenceLoader::AssetBundleSource();
    std::shared_ptr<AssetBundleHold> bundle;
    try {
        bundle = source ? source->LoadBundleAsync(target.bundleName) : nullptr;
    } catch (const std::exception& exception) {
        self->Fail(exception.what());
        co_return;
    }
    // Covers both no source and a source that returned null, so the code below always has a hold
    // to await.
    if (!bundle) bundle = std::make_shared<MissingBundle>();
    co_await bundle;
    if (!bundle->Error().empty()) {
        self->Fail(bundle->Error());
        Engine::Log::ErrorFormat("Failed to load AssetBundle {0}: {1}", target.bundleName, bundle->Error());
        co_return;
    }
    // A component cannot be asked of the bundle directly: its template is loaded, and Take later
    // selects the component using the original type.
    const ResourceAssetType loadType =
        target.type.IsComponent() ? ResourceAssetType::Of<Engine::GameObject>() : target.type;
    std::shared_ptr<AssetBundleAssetRequest> request;
    try {
        request = bundle->LoadAssetAsync(target.assetPath, loadType);
    } catch (const std::exception& exception) {
        // The exception is only logged here; request stays null, and the load is settled by Take
        // with no object.
        Engine::Log::Exception(exception);
    }
    if (request) {
        co_await request;
        self->Take(request->GetAsset(), target);
    } else {
        self->Take(nullptr, target);
    }
    // `bundle` goes with this frame, giving back the hold on the bundle.
}

// Nothing here awaits, so the adaptor is settled when this returns. The bundle is only looked up,
// never loaded.
void AssetBundleAdaptor::LoadNow(const Target& target) {
    IAssetBundleSource* source = ResourceReferenceLoader::AssetBundleSource();
    std::shared_ptr<AssetBundleHold> bundle;
    std::shared_ptr<Engine::Object> loaded;
    try {
        bundle = source ? source->FindLoadedBundle(target.bundleName) : nullptr;
        // A bundle still loading has nothing to give yet: as good as not loaded for a synchronous load.
        if (bundle && (!bundle->IsDone() || !bundle->Error().empty())) bundle = nullptr;
        if (bundle)
            loaded = bundle->LoadAsset(target.assetPath, target.type.IsComponent()
                                                             ? ResourceAssetType::Of<Engine::GameObject>()
                                                             : target.type);
    } catch (const std::exception& exception) {
        // What threw decides the ending: after a failed lookup bundle is null and the "not loaded"
        // error follows, while after a failed LoadAsset bundle is set and Take gets a null object.
        Engine::Log::Exception(exception);
    }
    if (!bundle) {
        Fail(Engine::Format("Could not load asset from asset bundle: asset bundle not loaded: {0}", target.bundleName));
        return;
    }
    Take(loaded, target);
}

void AssetBundleAdaptor::Take(const std::shared_ptr<Engine::Object>& loaded, const Target& target) {
    // The requested type decides: an asset of another type is a failure, while a template that lacks the requested
    // component ends the load with neither asset nor error.
    if (std::shared_ptr<Engine::Object> asset = target.type.Select(loaded)) {
        Succeed(std::move(asset));
        return;
    }
    if (target.type.IsComponent() && Engine::AssetAs<Engine::GameObject>(loaded)) {
        Succeed(nullptr);
        return;
    }
    std::string error = Engine::Format(
        "Could not load asset from asset bundle: asset bundle name = {0}, asset path = {1}, asset type = {2}",
        target.bundleName, target.assetPath, target.type.Name());
    Engine::Log::Error(error);
    Fail(std::move(error));
}

} // namespace PelkCore::Resources

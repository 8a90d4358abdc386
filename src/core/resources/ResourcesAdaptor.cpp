/*
 * Loads an asset by resource path inside a routine hosted by the loader, and reports the outcome
 * through the adaptor that Start returns. Start checks the reference and reads its path; Run then
 * loads at once or waits for a request, and ends in Succeed or Fail.
 */
#include "src/core/resources/ResourcesAdaptor.h"

#include "src/core/resources/IResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/data/ResourceRequest.h"
#include "engine/data/Resources.h"

namespace PelkCore::Resources {

std::shared_ptr<ResourcesAdaptor> ResourcesAdaptor::Start(const IResourceReference* reference, ResourceAssetType type,
                                                          bool async) {
    if (!reference) throw Engine::ArgumentNullException("resourceReference", "resourceReference");
    // Read once, here: the routine gets the path and not the reference, so the reference need not
    // outlive this call.
    std::string resourcePath = reference->ResourcePath();
    if (resourcePath.empty())
        throw Engine::ArgumentException("resourceReference.ResourcePath cannot be null.", "resourceReference");
    auto adaptor = std::make_shared<ResourcesAdaptor>();
    ResourceReferenceLoader* loader = ResourceReferenceLoader::Instance();
    // After the application began to quit nothing starts: done at once, with neither asset nor error.
    if (!loader) return adaptor;
    loader->StartRoutine(Run(adaptor, std::move(resourcePath), std::move(type), async));
    return adaptor;
}

// The parameters are taken by value because a coroutine keeps such copies in its frame; references
// to the caller's variables could dangle after the first wait. Holding self also keeps the adaptor
// alive if the caller drops it.
Engine::Routine ResourcesAdaptor::Run(std::shared_ptr<ResourcesAdaptor> self, std::string resourcePath,
                                      ResourceAssetType type, bool async) {
    self->Begin();
    StopGuard guard(self);
    std::shared_ptr<Engine::Object> asset;
    if (async) {
        auto request = std::make_shared<Engine::ResourceRequest>(resourcePath, type.Filter(), type.Name(), true);
        // The only point where the routine gives up control. The synchronous branch has none, so
        // it runs to its end in the first step.
        co_await request;
        asset = request->GetAsset();
    } else {
        asset = Engine::Resources::LoadMatching(resourcePath, type.Filter());
    }
    // No asset at the path and an asset the type filter rejects give the same null, hence an error
    // text that names both path and type.
    if (asset)
        self->Succeed(std::move(asset));
    else
        self->Fail(Engine::Format("Could not load asset from resources: resource path = {0}, resource type = {1}",
                                  resourcePath, type.Name()));
}

} // namespace PelkCore::Resources

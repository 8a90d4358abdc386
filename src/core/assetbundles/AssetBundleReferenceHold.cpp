/*
 * Gives resource references a bundle to load assets from, over a shared bundle reference. Load
 * starts or joins a load and keeps a request, whose count holds the bundle; Find only takes a
 * registered reference and keeps no request. After Load, completion copies the reference's
 * outcome, at once or by a load step that polls it. Asset loads then go straight to the bundle.
 */
#include "src/core/assetbundles/AssetBundleReferenceHold.h"

#include "src/core/assetbundles/AssetBundleLoader.h"
#include "src/core/assetbundles/AssetBundleReference.h"

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/AssetBundleRequest.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"

namespace PelkCore::AssetBundles {

std::shared_ptr<AssetBundleReferenceHold> AssetBundleReferenceHold::Load(const std::string& assetBundleName) {
    auto hold = std::make_shared<AssetBundleReferenceHold>();
    hold->m_Request = AssetBundleLoader::LoadAsync(assetBundleName);
    hold->m_Reference = hold->m_Request->Reference();
    // Must follow make_shared, because weak_from_this gives an empty pointer inside a constructor.
    hold->FollowReference();
    return hold;
}

std::shared_ptr<AssetBundleReferenceHold> AssetBundleReferenceHold::Find(const std::string& assetBundleName) {
    std::shared_ptr<AssetBundleReference> reference = AssetBundleReference::FindReference(assetBundleName);
    if (!reference) return nullptr;
    auto hold = std::make_shared<AssetBundleReferenceHold>();
    hold->m_Reference = std::move(reference);
    // The error text is asked for only when the reference is done: during a load, the null bundle
    // would read as a failure.
    if (hold->m_Reference->IsDone()) hold->Complete(hold->ReferenceError());
    return hold;
}

AssetBundleReferenceHold::~AssetBundleReferenceHold() {
    // A hold from Find has no request, so it gives nothing back.
    if (m_Request) m_Request->Dispose();
}

std::string AssetBundleReferenceHold::ReferenceError() const {
    // The reference's own error comes first; a finished reference with neither error nor bundle
    // still counts as failed, and empty text means success.
    if (!m_Reference->Error().empty()) return m_Reference->Error();
    if (!m_Reference->GetAssetBundle())
        return Engine::Format("Could not load asset bundle {0}.", m_Reference->AssetBundleName());
    return {};
}

void AssetBundleReferenceHold::FollowReference() {
    if (m_Reference->IsDone()) {
        Complete(ReferenceError());
        return;
    }
    // The step holds this object weakly, so dropping the hold early gives its request back and
    // ends the step, instead of keeping both until the load is over.
    Engine::Runtime::Current().AddLoadStep([weak = weak_from_this()] {
        std::shared_ptr<AssetBundleReferenceHold> hold = weak.lock();
        if (!hold) return true;
        if (!hold->m_Reference->IsDone()) return false;
        hold->Complete(hold->ReferenceError());
        return true;
    });
}

std::shared_ptr<Engine::Object> AssetBundleReferenceHold::LoadAsset(const std::string& assetPath,
                                                                    const Resources::ResourceAssetType& type) {
    const Engine::Asset<Engine::AssetBundle>& bundle = m_Reference->GetAssetBundle();
    if (!bundle || !bundle->IsLoaded()) return nullptr;
    return bundle->LoadMatching(assetPath, type.Filter());
}

std::shared_ptr<Resources::AssetBundleAssetRequest>
AssetBundleReferenceHold::LoadAssetAsync(const std::string& assetPath, const Resources::ResourceAssetType& type) {
    auto result = std::make_shared<Resources::AssetBundleAssetRequest>();
    const Engine::Asset<Engine::AssetBundle>& bundle = m_Reference->GetAssetBundle();
    if (!bundle || !bundle->IsLoaded()) {
        // The failure comes as a completed request, so the caller gets an object to ask and not
        // null.
        result->Complete(Engine::Format("The asset bundle {0} is not loaded.", m_Reference->AssetBundleName()));
        return result;
    }
    auto request = std::make_shared<Engine::AssetBundleRequest>(*bundle, assetPath, type.Filter());
    // The hold stays with the load, so the bundle stays loaded until the asset is handed over.
    Engine::Runtime::Current().AddLoadStep([request, result, self = shared_from_this()] {
        if (!request->IsDone()) return false;
        // Set before Complete, so the asset is in place once the result is done.
        result->SetAsset(request->GetAsset());
        result->Complete(request->Error());
        return true;
    });
    return result;
}

} // namespace PelkCore::AssetBundles

/*
 * Settles in the constructor which adaptor serves a reference, and leaves asset, error and waiting
 * state to that adaptor. A null reference, an empty guid, a guid with no location and a thrown
 * exception each end in an ErrorAdaptor, so callers read failures from the request in one way.
 */
#include "src/core/resources/ResourceReferenceLoaderRequest.h"

#include "src/core/resources/AssetBundleAdaptor.h"
#include "src/core/resources/ErrorAdaptor.h"
#include "src/core/resources/IResourceReference.h"
#include "src/core/resources/ResourcesAdaptor.h"

#include "engine/core/Format.h"

#include <exception>

namespace PelkCore::Resources {

ResourceReferenceLoaderRequest::ResourceReferenceLoaderRequest(const IResourceReference* reference,
                                                               ResourceAssetType type, bool async) {
    try {
        if (!reference) {
            m_Adaptor = std::make_shared<ErrorAdaptor>(Engine::Format("Invalid resource reference: {0}", ""));
            return;
        }
        // Checked before the location lookups, so a reference without a guid gets its own error
        // text rather than the one for an asset that is in neither place.
        const std::string guid = reference->Guid();
        if (guid.empty()) {
            m_Adaptor = std::make_shared<ErrorAdaptor>(Engine::Format("Invalid resource reference: guid = {0}", guid));
            return;
        }
        // A bundle name wins over a resource path.
        if (!reference->AssetBundleName().empty())
            m_Adaptor = AssetBundleAdaptor::Start(reference, std::move(type), async);
        else if (!reference->ResourcePath().empty())
            m_Adaptor = ResourcesAdaptor::Start(reference, std::move(type), async);
        else
            m_Adaptor =
                std::make_shared<ErrorAdaptor>("The referenced asset is not in an asset bundle or resources folder.");
    } catch (const std::exception& exception) {
        // A missing resource map makes the lookups above throw; that and errors from the Start
        // calls become this request's error text.
        m_Adaptor = std::make_shared<ErrorAdaptor>(Engine::Format("Could not create adaptor: {0}", exception.what()));
    }
}

} // namespace PelkCore::Resources

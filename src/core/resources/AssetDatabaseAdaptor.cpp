/*
 * Checks the reference like a real load would, then returns an adaptor that has already failed. No
 * routine is started, so the result is done at once.
 */
#include "src/core/resources/AssetDatabaseAdaptor.h"

#include "src/core/resources/IResourceReference.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"

namespace PelkCore::Resources {

std::shared_ptr<AssetDatabaseAdaptor> AssetDatabaseAdaptor::Start(const IResourceReference* reference) {
    if (!reference) throw Engine::ArgumentNullException("resourceReference", "resourceReference");
    if (reference->Guid().empty())
        throw Engine::ArgumentException("resourceReference.Guid cannot be null.", "resourceReference");
    auto adaptor = std::make_shared<AssetDatabaseAdaptor>();
    adaptor->m_AssetPath = reference->AssetPath();
    // The path is stored first because the error text reads it back from the adaptor.
    adaptor->Fail(Engine::Format("Could not load asset from asset database: asset path = {0}", adaptor->m_AssetPath));
    return adaptor;
}

} // namespace PelkCore::Resources

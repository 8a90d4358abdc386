#pragma once

#include "src/core/resources/IResourceReferenceAdaptor.h"
#include "src/core/resources/ResourceAssetType.h"

#include "engine/core/Asset.h"
#include "engine/data/AssetCast.h"

#include <memory>
#include <string>

namespace PelkCore::Resources {

class IResourceReference;

// One load of a referenced asset; a routine waits for it with `co_await request`. It chooses its way of loading
// in the constructor and runs the first step there, so a synchronous load is done when it is made. Done exactly
// once: with the asset, or with none and an error text.
class ResourceReferenceLoaderRequest {
public:
    ResourceReferenceLoaderRequest(const IResourceReference* reference, ResourceAssetType type, bool async);

    std::shared_ptr<Engine::Object> Asset() const { return m_Adaptor ? m_Adaptor->Asset() : nullptr; }
    template <class T> Engine::Asset<T> AssetAs() const { return Engine::AssetCastTo<T>(Asset()); }
    // Empty unless the load failed.
    std::string Error() const { return m_Adaptor ? m_Adaptor->Error() : std::string(); }
    bool KeepWaiting() const { return m_Adaptor && m_Adaptor->KeepWaiting(); }
    bool IsDone() const { return !KeepWaiting(); }

    const std::shared_ptr<IResourceReferenceAdaptor>& Adaptor() const { return m_Adaptor; }

private:
    std::shared_ptr<IResourceReferenceAdaptor> m_Adaptor;
};

} // namespace PelkCore::Resources

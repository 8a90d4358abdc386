#pragma once

#include "engine/core/Asset.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/core/resources/ResourceReferenceLoaderRequest.h"

#include <exception>
#include <memory>
#include <string>

namespace PelkLocalization {

// A load of one language's asset, typed; a routine waits for it with `co_await request`.
template <class T> class LocalizedResourceReferenceLoaderRequest {
public:
    LocalizedResourceReferenceLoaderRequest(const PelkCore::Resources::IResourceReference* reference, bool async) {
        try {
            m_Request = async ? PelkCore::Resources::ResourceReferenceLoader::LoadAsync<T>(reference)
                              : PelkCore::Resources::ResourceReferenceLoader::Load<T>(reference);
        } catch (const std::exception& e) {
            m_Error = e.what();
        }
    }

    // The asset when it is a T (null while loading and after a failure).
    Engine::Asset<T> Asset() const { return m_Request ? m_Request->AssetAs<T>() : nullptr; }
    std::string Error() const {
        const std::string inner = m_Request ? m_Request->Error() : std::string();
        return inner.empty() ? m_Error : inner;
    }
    bool KeepWaiting() const { return m_Request && m_Request->KeepWaiting(); }
    bool IsDone() const { return !KeepWaiting(); }

private:
    std::string m_Error;
    std::shared_ptr<PelkCore::Resources::ResourceReferenceLoaderRequest> m_Request;
};

} // namespace PelkLocalization

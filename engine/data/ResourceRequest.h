#pragma once

#include "engine/core/Asset.h"
#include "engine/data/AssetCast.h"
#include "engine/data/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Object;

// A load from the built-in resource folder. Its first step runs inside the constructor (a synchronous load is
// done when it returns); an asynchronous one finishes in the routine phase of the next frame.
class ResourceRequest : public AsyncOperation {
public:
    // The loaded asset as the requested type (see Resources::Load), or null.
    using Filter = std::function<std::shared_ptr<Object>(const std::shared_ptr<Object>&)>;
    ResourceRequest(std::string path, Filter filter, std::string typeName, bool async);

    // Null until done, and when nothing matched.
    const std::shared_ptr<Object>& GetAsset() const { return m_Asset; }
    template <class T> Asset<T> GetAssetAs() const { return AssetCastTo<T>(m_Asset); }
    const std::string& Path() const { return m_Path; }

private:
    void Finish();

    std::string m_Path;
    Filter m_Filter;
    std::string m_TypeName;
    std::shared_ptr<Object> m_Asset;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

} // namespace Engine

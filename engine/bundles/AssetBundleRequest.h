#pragma once

#include "engine/core/Asset.h"
#include "engine/data/AssetCast.h"
#include "engine/data/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class AssetBundle;
class Object;

// An asset loaded from a bundle, done in the routine phase of the next frame (Error() set when there is none).
class AssetBundleRequest : public AsyncOperation {
public:
    using Filter = std::function<std::shared_ptr<Object>(const std::shared_ptr<Object>&)>;
    AssetBundleRequest(const AssetBundle& bundle, std::string assetPath, Filter filter);

    const std::shared_ptr<Object>& GetAsset() const { return m_Asset; }
    template <class T> Asset<T> GetAssetAs() const { return AssetCastTo<T>(m_Asset); }

private:
    std::shared_ptr<Object> m_Asset;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

} // namespace Engine

#pragma once

#include "engine/data/AsyncOperation.h"

#include <memory>

namespace Engine {
class Object;
}

namespace PelkCore::Resources {

// An asynchronous load of one asset from a bundle; done with the asset, or with none.
class AssetBundleAssetRequest : public Engine::AsyncOperation {
public:
    const std::shared_ptr<Engine::Object>& GetAsset() const { return m_Asset; }
    void SetAsset(std::shared_ptr<Engine::Object> asset) { m_Asset = std::move(asset); }

private:
    std::shared_ptr<Engine::Object> m_Asset;
};

} // namespace PelkCore::Resources

#pragma once

#include "engine/core/Asset.h"

#include <string>
#include <string_view>

namespace PelkCore::Resources {

class ResourceReference;

// The resource map's answers in the app: lookups on the map asset.
class ResourceMapPlayerAdaptor {
public:
    static bool Contains(std::string_view guid);
    static std::string GetAssetBundleName(std::string_view guid);
    static std::string GetAssetPath(std::string_view guid);
    static std::string GetResourcePath(std::string_view guid);
    static Engine::Asset<ResourceReference> GetResourceReference(std::string_view assetPath);
};

} // namespace PelkCore::Resources

#pragma once

#include "engine/core/Asset.h"

#include <string>
#include <string_view>

namespace PelkCore::Resources {

class ResourceReference;

// The authoring tools' form of the resource map; in the app every operation is an InvalidOperationException.
class ResourceMapEditorAdaptor {
public:
    static bool Contains(std::string_view guid);
    static std::string GetAssetBundleName(std::string_view guid);
    static std::string GetAssetPath(std::string_view guid);
    static std::string GetResourcePath(std::string_view guid);
    static Engine::Asset<ResourceReference> GetResourceReference(std::string_view assetPath);
};

} // namespace PelkCore::Resources

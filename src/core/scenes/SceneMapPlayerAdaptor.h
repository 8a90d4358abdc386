#pragma once

#include "src/core/scenes/SceneReference.h"

#include <string>
#include <string_view>

namespace PelkCore::Scenes {

// The scene map's answers in the app: lookups on the map asset.
class SceneMapPlayerAdaptor {
public:
    static bool Contains(std::string_view guid);
    static std::string GetAssetBundleName(std::string_view guid);
    static std::string GetAssetPath(std::string_view guid);
    static std::string GetScenePath(std::string_view guid);
    static SceneReference GetSceneReference(std::string_view assetPath);
};

} // namespace PelkCore::Scenes

#pragma once

#include "src/core/scenes/SceneReference.h"

#include <string>
#include <string_view>

namespace PelkCore::Scenes {

// The authoring tools' form of the scene map; in the app every operation is an InvalidOperationException.
class SceneMapEditorAdaptor {
public:
    static bool Contains(std::string_view guid);
    static std::string GetAssetBundleName(std::string_view guid);
    static std::string GetAssetPath(std::string_view guid);
    static std::string GetScenePath(std::string_view guid);
    static SceneReference GetSceneReference(std::string_view assetPath);
};

} // namespace PelkCore::Scenes

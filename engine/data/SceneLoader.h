#pragma once

#include "engine/core/Scene.h"
#include "engine/data/LoadSceneMode.h"
#include "engine/data/SceneLoadOperation.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Scene files into loaded scenes (SceneManager's loads). A scene path is the asset path without "Assets/" and
// without the extension ("Scenes/Intro" for Assets/Scenes/Intro.scene); the asset path is accepted too.
class SceneLoader {
public:
    // The scene file below the asset root ("Scenes/Intro.scene"), or "" when there is none.
    static std::string FileOf(std::string_view path);
    static Scene Load(std::string_view path, LoadSceneMode mode);
    static std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view path, LoadSceneMode mode);
    // The file's contents as the scene at that path, loaded at once (for fuzzing).
    static Scene LoadFromText(const std::string& file, const std::string& text, LoadSceneMode mode);
};

} // namespace Engine

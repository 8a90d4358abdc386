#pragma once

#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace Engine {

class GameObject;

// The loaded scenes and the active one, into which new objects go. The engine starts with one empty
// active scene; objects kept across loads live in a scene of their own, "DontDestroyOnLoad", which is not
// counted among the loaded scenes.
class SceneManager {
public:
    static Scene GetActiveScene();
    // Refused (false) for an invalid or unloaded scene.
    static bool SetActiveScene(Scene scene);
    static int SceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByPath(const std::string& path);
    static Scene GetSceneByName(const std::string& name);
    // An empty loaded scene (for code-built content and tests).
    static Scene CreateScene(const std::string& name, const std::string& path = {});
    // Moves a root object (and its subtree) to another loaded scene.
    static bool MoveGameObjectToScene(GameObject* object, Scene scene);
};

} // namespace Engine

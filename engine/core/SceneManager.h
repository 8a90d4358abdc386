#pragma once

#include "engine/core/Scene.h"
#include "engine/data/LoadSceneMode.h"
#include "engine/data/SceneLoadOperation.h"

#include <memory>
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

    // Scene files, by scene path ("Scenes/Intro" for Assets/Scenes/Intro.scene) or asset path.
    // LoadScene loads at once (the first scene, between the load-time groups of Boot): in Single mode the other
    // scenes go and the new one is active before its objects wake. Invalid (logged) when there is no such file.
    static Scene LoadScene(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);
    // Returns at once. The objects are created and woken in the routine phase of a later frame (never inside
    // the call), and the operation is done in the routine phase of the frame after that. Loading a path twice
    // makes a second copy of the scene.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& path,
                                                              LoadSceneMode mode = LoadSceneMode::Additive);
};

} // namespace Engine

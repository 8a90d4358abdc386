/*
 * Queries read the current Runtime's scene list and hand back a Scene holding just the integer
 * handle; changes look that handle up again, so no scene state is cached here. Loading from scene
 * files is passed on to SceneLoader. Lookups that find nothing return a default Scene, whose
 * handle is 0.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/SceneLoader.h"

namespace Engine {

Scene SceneManager::GetActiveScene() {
    return Scene(Runtime::Current().ActiveScene().handle);
}

bool SceneManager::SetActiveScene(Scene scene) {
    Runtime& runtime = Runtime::Current();
    Runtime::SceneData* data = runtime.FindScene(scene.Handle());
    // A stale handle finds no data. The DontDestroyOnLoad scene is refused even when loaded, so
    // this call cannot make it the target for new objects.
    if (!data || !data->loaded || data == &runtime.DontDestroyOnLoadScene()) return false;
    runtime.SetActiveSceneHandle(data->handle);
    return true;
}

int SceneManager::SceneCount() {
    return static_cast<int>(Runtime::Current().Scenes().size());
}

Scene SceneManager::GetSceneAt(int index) {
    const auto& scenes = Runtime::Current().Scenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) return Scene();
    return Scene(scenes[static_cast<size_t>(index)]->handle);
}

Scene SceneManager::GetSceneByPath(const std::string& path) {
    // The first match in list order wins when several loaded scenes share a path.
    for (const auto& scene : Runtime::Current().Scenes())
        if (scene->path == path) return Scene(scene->handle);
    return Scene();
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& scene : Runtime::Current().Scenes())
        if (scene->name == name) return Scene(scene->handle);
    return Scene();
}

Scene SceneManager::CreateScene(const std::string& name, const std::string& path) {
    return Scene(Runtime::Current().CreateScene(name, path).handle);
}

bool SceneManager::MoveGameObjectToScene(GameObject* object, Scene scene) {
    // A child is refused: it has to be detached from its parent before it can change scene.
    if (!object || !scene.IsLoaded() || object->GetTransform()->Parent()) return false;
    Runtime::Current().MoveToScene(object, scene.Handle());
    return true;
}

Scene SceneManager::LoadScene(const std::string& path, LoadSceneMode mode) {
    return SceneLoader::Load(path, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& path, LoadSceneMode mode) {
    return SceneLoader::LoadAsync(path, mode);
}

} // namespace Engine

/*
 * Turns scene files into live scenes in two stages: the text is parsed and its objects are created
 * without being woken, then other scenes are removed if the mode asks for it and the new roots are
 * activated. The immediate and the asynchronous load share both stages; the asynchronous one runs
 * them in a load step handed to the runtime. Failure shows as an invalid Scene, or as an operation
 * completed with an error text.
 */
#include "engine/data/SceneLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/AssetStore.h"
#include "engine/data/DataErrors.h"
#include "engine/data/Files.h"
#include "engine/data/ObjectFileReader.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Engine {

using nlohmann::json;

namespace {

// Creates the scene and its objects, none of them woken. Invalid when the file cannot be read as a scene.
Scene Build(const std::string& file, const std::string& text, std::vector<GameObject*>& roots) {
    DataErrors errors("Assets/" + file);
    const json document = errors.ParseObject(text);
    if (document.is_discarded()) return Scene();
    // An unknown key is reported but does not stop the load.
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "guid" && it.key() != "roots") errors.Report("$." + it.key(), "unknown key '" + it.key() + "'");
    auto rootList = document.find("roots");
    // A file without "roots" gives an empty scene. One of the wrong kind fails here, before
    // CreateScene, so no empty scene is left behind in the runtime.
    if (rootList != document.end() && !rootList->is_array()) {
        errors.Report("$.roots", "expected an array of root objects");
        return Scene();
    }
    const std::filesystem::path path(file);
    // "Scenes/Intro.scene" gives the path "Scenes/Intro" and the name "Intro".
    const std::string scenePath = (path.parent_path() / path.stem()).generic_string();
    Runtime& runtime = Runtime::Current();
    const int handle = runtime.CreateScene(path.stem().string(), scenePath).handle;
    AssetStore& store = AssetStore::Get();
    ObjectFileReader reader(errors, [&store](const std::string& guid, int64_t id, std::string& error) {
        return store.LoadGuid(guid, id, error);
    });
    if (rootList != document.end())
        for (size_t i = 0; i < rootList->size(); ++i)
            if (GameObject* root = reader.CreateObject((*rootList)[i], "$.roots[" + std::to_string(i) + "]", nullptr,
                                                       handle, "GameObject"))
                roots.push_back(root);
    // Runs after the loop over all roots, so an object that stands later in the file already
    // exists when fields are filled.
    reader.ReadFields();
    return Scene(handle);
}

// The roots are woken last, when the other scenes are gone and the new one is active. Modes other
// than Single leave the loaded scenes and the active scene as they are.
void Activate(Scene scene, const std::vector<GameObject*>& roots, LoadSceneMode mode) {
    Runtime& runtime = Runtime::Current();
    if (mode == LoadSceneMode::Single) {
        // Handles are collected first, so that no scene is removed while the runtime's list is
        // being walked.
        std::vector<int> others;
        for (const auto& data : runtime.Scenes())
            if (data->handle != scene.Handle()) others.push_back(data->handle);
        for (int handle : others)
            runtime.RemoveScene(handle);
        runtime.SetActiveSceneHandle(scene.Handle());
    }
    runtime.ActivateLoadedRoots(roots);
}

std::string NotFound(std::string_view path) {
    return "Scene '" + std::string(path) + "' couldn't be loaded: there is no scene file for it below " +
           AssetStore::Get().Root();
}

} // namespace

// "Assets/Scenes/Intro", "Scenes/Intro" and "Scenes/Intro.scene" all give "Scenes/Intro.scene". A
// dot in the name does no harm: "Level.1" has the extension ".1", so it becomes "Level.1.scene".
std::string SceneLoader::FileOf(std::string_view path) {
    constexpr std::string_view prefix = "Assets/";
    if (path.substr(0, prefix.size()) == prefix) path.remove_prefix(prefix.size());
    if (path.empty()) return {};
    std::string file(path);
    if (std::filesystem::path(file).extension() != ".scene") file += ".scene";
    return AssetStore::Get().HasFile(file) ? file : std::string();
}

// `file` is not opened here; it supplies the scene's name and path and the prefix for error
// reports.
Scene SceneLoader::LoadFromText(const std::string& file, const std::string& text, LoadSceneMode mode) {
    std::vector<GameObject*> roots;
    Scene scene = Build(file, text, roots);
    if (scene.IsValid()) Activate(scene, roots, mode);
    return scene;
}

Scene SceneLoader::Load(std::string_view path, LoadSceneMode mode) {
    const std::string file = FileOf(path);
    std::optional<std::string> text = file.empty() ? std::nullopt : AssetStore::Get().ReadFile(file);
    if (!text) {
        Log::Error(file.empty() ? NotFound(path) : "Scene Assets/" + file + " could not be read");
        return Scene();
    }
    return LoadFromText(file, *text, mode);
}

// The path is looked up at once, so an unknown scene returns an operation that is already complete
// with its error. Reading the file waits for the load step.
std::shared_ptr<SceneLoadOperation> SceneLoader::LoadAsync(std::string_view path, LoadSceneMode mode) {
    auto operation = std::make_shared<SceneLoadOperation>();
    const std::string file = FileOf(path);
    if (file.empty()) {
        Log::Error(NotFound(path));
        operation->Complete(NotFound(path));
        return operation;
    }
    // Tells the step's first call, which builds the scene, from its second, which completes the
    // operation. It is shared so that the value survives between calls and in copies of the
    // lambda.
    auto created = std::make_shared<bool>(false);
    Runtime::Current().AddLoadStep([operation, file, mode, created] {
        if (*created) {
            operation->Complete();
            return true;
        }
        std::optional<std::string> text = AssetStore::Get().ReadFile(file);
        const std::string error = "Scene Assets/" + file + " could not be read";
        std::vector<GameObject*> roots;
        Scene scene = text ? Build(file, *text, roots) : Scene();
        if (!scene.IsValid()) {
            if (!text) Log::Error(error);
            operation->Complete(text ? "Scene Assets/" + file + " could not be read" : error);
            return true;
        }
        // Set before activation, so code run by waking objects already gets a valid scene from the
        // operation.
        operation->SetScene(scene);
        Activate(scene, roots, mode);
        operation->SetProgress(0.9f);
        *created = true;
        // False keeps the step for another call; true ends it.
        return false;
    });
    return operation;
}

} // namespace Engine

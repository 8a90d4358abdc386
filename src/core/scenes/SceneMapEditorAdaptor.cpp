/*
 * Refuses the whole set of scene map queries through one shared helper, so each fails with the
 * same text whatever its argument.
 */
#include "src/core/scenes/SceneMapEditorAdaptor.h"

#include "engine/core/Exceptions.h"

namespace PelkCore::Scenes {

namespace {

// The noreturn mark tells the compiler that control never comes back, which is why the callers
// below need no return value.
[[noreturn]] void EditorOnly() {
    throw Engine::InvalidOperationException("The scene map's editor form is not available in the app.");
}

} // namespace

bool SceneMapEditorAdaptor::Contains(std::string_view) {
    EditorOnly();
}

std::string SceneMapEditorAdaptor::GetAssetBundleName(std::string_view) {
    EditorOnly();
}

std::string SceneMapEditorAdaptor::GetAssetPath(std::string_view) {
    EditorOnly();
}

std::string SceneMapEditorAdaptor::GetScenePath(std::string_view) {
    EditorOnly();
}

SceneReference SceneMapEditorAdaptor::GetSceneReference(std::string_view) {
    EditorOnly();
}

} // namespace PelkCore::Scenes

/*
 * Answers scene queries by looking the handle up in the current Runtime on each call, so an
 * unknown handle yields defaults.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
// Static, because Name() and Path() return it by reference.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
// CurrentOrNull() keeps a mere query from creating a Runtime; handle 0 is never looked up.
Runtime::SceneData* Data(int handle) {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime && handle != 0 ? runtime->FindScene(handle) : nullptr;
}
} // namespace

bool Scene::IsValid() const {
    return Data(m_Handle) != nullptr;
}
bool Scene::IsLoaded() const {
    auto* data = Data(m_Handle);
    return data && data->loaded;
}
const std::string& Scene::Name() const {
    auto* data = Data(m_Handle);
    return data ? data->name : Empty();
}
const std::string& Scene::Path() const {
    auto* data = Data(m_Handle);
    return data ? data->path : Empty();
}
int Scene::BuildIndex() const {
    auto* data = Data(m_Handle);
    return data ? data->buildIndex : -1;
}
int Scene::RootCount() const {
    // Roots() closes holes left by removals first, so the size counts only present roots.
    auto* data = Data(m_Handle);
    return data ? static_cast<int>(data->Roots().size()) : 0;
}
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    auto* data = Data(m_Handle);
    return data ? data->Roots() : std::vector<GameObject*>{};
}

} // namespace Engine

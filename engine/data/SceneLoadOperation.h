#pragma once

#include "engine/core/Scene.h"
#include "engine/data/AsyncOperation.h"

namespace Engine {

// An asynchronous scene load: progress 0 when asked, 0.9 once the scene's objects are created and woken (in
// the routine phase of a later frame), 1 and done in the routine phase of the frame after that.
class SceneLoadOperation : public AsyncOperation {
public:
    // Invalid until the scene's objects exist.
    Scene GetScene() const { return m_Scene; }
    void SetScene(Scene scene) { m_Scene = scene; }

private:
    Scene m_Scene;
};

} // namespace Engine

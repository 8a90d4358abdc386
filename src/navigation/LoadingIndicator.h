#pragma once

#include "src/navigation/ISceneTransitionObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkNavigation {

// Shown while the target of a navigation loads; set up inactive under the navigator, shows itself in its hooks
// and destroys its object in the did-transition-in hook.
class LoadingIndicator : public Engine::Behaviour, public ISceneTransitionObserver {
    ENGINE_TYPE_ACCESS(LoadingIndicator);

public:
    Engine::Transform* Transform() const { return GetTransform(); }
    // The navigator's target load progress: 1 once the target registered, the load's progress while it loads,
    // else 0 (also when there is no navigator).
    float LoadProgress() const;

    void OnSceneWillTransitionOut(SceneController*, SceneTransition*) override {}
    void OnSceneDidTransitionOut(SceneController*, SceneTransition*) override {}
    void OnSceneWillTransitionIn(SceneController*, SceneTransition*) override {}
    void OnSceneDidTransitionIn(SceneController*, SceneTransition*) override;

private:
    float m_Progress = 0.0f;
};

} // namespace PelkNavigation

#pragma once

namespace PelkNavigation {

class SceneController;
class SceneTransition;

// The four hooks of a navigation. The controller is the one of the phase (outgoing in the out phase, incoming in
// the in phase), the transition the phase's own; the navigator fixes the order in which participants hear them.
class ISceneTransitionObserver {
public:
    virtual ~ISceneTransitionObserver() = default;

    virtual void OnSceneWillTransitionOut(SceneController* sceneController, SceneTransition* transition) = 0;
    virtual void OnSceneDidTransitionOut(SceneController* sceneController, SceneTransition* transition) = 0;
    virtual void OnSceneWillTransitionIn(SceneController* sceneController, SceneTransition* transition) = 0;
    virtual void OnSceneDidTransitionIn(SceneController* sceneController, SceneTransition* transition) = 0;
};

} // namespace PelkNavigation

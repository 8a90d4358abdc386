#pragma once

#include "src/navigation/SceneController.h"
#include "src/navigation/SceneTransition.h"

#include "engine/core/Ref.h"

namespace PelkNavigation {

// Swaps the scene roots and shows nothing: what the navigator uses when it is given no transition.
class EmptyTransition : public SceneTransition {
    ENGINE_TYPE_ACCESS(EmptyTransition);

public:
    static constexpr const char* ObjectName = "EmptyTransition";

    // A new object "EmptyTransition" with the component.
    static EmptyTransition* Create();

    SceneController* PreviousSceneController() const { return m_PreviousSceneController.Get(); }

    void OnSceneDidTransitionOut(SceneController* sceneController, SceneTransition* transition) override;
    void OnSceneWillTransitionIn(SceneController* sceneController, SceneTransition* transition) override;

private:
    Engine::Ref<SceneController> m_PreviousSceneController;
};

} // namespace PelkNavigation

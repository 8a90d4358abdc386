#pragma once

#include "src/navigation/SceneController.h"

namespace Family {

// What every app's MainSceneController does: its home button goes back to the project when a project navigator exists.
// Not a type of its own in the registry: each app registers its controller directly on the scene controller.
class MainSceneControllerBase : public PelkNavigation::SceneController {
public:
    // Wires the home button under this root to OnHomeButtonClick, each time the scene has come in.
    void OnSceneDidTransitionIn(PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) override;
    void OnHomeButtonClick();
};

} // namespace Family

#pragma once

#include "src/navigation/SceneController.h"

namespace Bantrow {

// The app's root scene controller: its home button goes back to the project.
class SkinnyAppSceneController : public PelkNavigation::SceneController {
public:
    // Wires the home button under this root to OnHomeButtonClick, each time the scene has come in.
    void OnSceneDidTransitionIn(PelkNavigation::SceneController*, PelkNavigation::SceneTransition*) override;
    void OnHomeButtonClick();
};

} // namespace Bantrow

#pragma once

#include "src/app/project/ProjectNavigator.h"
#include "src/navigation/SceneController.h"

#include "engine/core/Ref.h"

#include <functional>

namespace Family {

// The way back from an app's content to the project, for the apps' root scene controllers.
struct ProjectHome {
    // The first home button on the controller's object or its active descendants fires `click` from now on,
    // instead of what it did before; nothing without one.
    static void WireHomeButton(PelkNavigation::SceneController& controller, std::function<void()> click);
    // Wires the controller's OnHomeButtonClick, for as long as the controller lives.
    template <class Controller> static void WireHomeButton(Controller& controller) {
        WireHomeButton(controller, [self = Engine::Ref<Controller>(&controller)] {
            if (Controller* live = self.Get()) live->OnHomeButtonClick();
        });
    }
    // The navigator's Try form, so that a tap never throws: false, logged, when there is no navigator or it
    // refuses (busy, or not showing a content).
    static bool NavigateToProject(PelkApp::Project::ProjectNavigator* navigator);
};

} // namespace Family

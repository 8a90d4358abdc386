#pragma once

#include "src/navigation/SceneController.h"

namespace PelkApp::Project {

// The root of the intermediate scene on the way into a content; ready at once.
class NavigateToContentSceneController : public PelkNavigation::SceneController {};

} // namespace PelkApp::Project

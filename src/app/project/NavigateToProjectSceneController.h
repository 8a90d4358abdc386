#pragma once

#include "src/navigation/SceneController.h"

namespace PelkApp::Project {

// The root of the intermediate scene on the way back to the project; ready at once.
class NavigateToProjectSceneController : public PelkNavigation::SceneController {};

} // namespace PelkApp::Project

#pragma once

#include "src/family/shared/MainSceneControllerBase.h"

namespace Elspin {

// The app's root scene controller: its home button goes back to the project when a project navigator exists.
class MainSceneController : public Family::MainSceneControllerBase {};

} // namespace Elspin

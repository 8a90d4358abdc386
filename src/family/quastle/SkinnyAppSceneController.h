#pragma once

#include "src/family/shared/SkinnyAppSceneControllerBase.h"

namespace Quastle {

// The app's root scene controller: its home button goes back to the project.
class SkinnyAppSceneController : public Family::SkinnyAppSceneControllerBase {};

} // namespace Quastle

#pragma once

#include "src/app/content/ContentInfo.h"

namespace Aerivo {

// The game's content settings: the content the title's start button opens, and the key under which the game's
// submodule path is found.
class ContentInfo : public PelkApp::Content::ContentInfo {};

} // namespace Aerivo

#pragma once

#include "src/app/content/ContentInfo.h"

namespace Aerivo {

// The game's content settings: the content the title's start button opens, and the key under which the game's
// submodule path is found. Leaving the content ends the trip: the next visit starts with a fresh record.
class ContentInfo : public PelkApp::Content::ContentInfo {
public:
    void OnProjectNavigatorDidDeactivateContent() override;
};

} // namespace Aerivo

#pragma once

#include "src/app/content/ContentInfo.h"

namespace Fotta {

// The app's content settings: while the content is active the depth layers keep their incremental upkeep
// switched off.
class ContentInfo : public PelkApp::Content::ContentInfo {
public:
    void OnProjectNavigatorWillActivateContent() override;
    void OnProjectNavigatorDidDeactivateContent() override;
};

} // namespace Fotta

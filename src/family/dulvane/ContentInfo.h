#pragma once

#include "src/app/content/ContentInfo.h"

namespace Dulvane {

// The app's content settings, so that a project can hold the app as one of its contents.
class ContentInfo : public PelkApp::Content::ContentInfo {};

} // namespace Dulvane

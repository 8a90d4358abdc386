/*
 * Registers the Fotta content settings and passes the navigator's activation and deactivation
 * notices on to the depth layer helper.
 */
#include "src/family/fotta/ContentInfo.h"

#include "src/utils/depth/LayerRootHelper.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Fotta::ContentInfo, "Fotta.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

namespace Fotta {

void ContentInfo::OnProjectNavigatorWillActivateContent() {
    // The override replaces the base hook, so the base is called explicitly, ahead of the depth
    // helper.
    PelkApp::Content::ContentInfo::OnProjectNavigatorWillActivateContent();
    PelkUtils::Depth::LayerRootHelper::OnProjectNavigatorWillActivateContent();
}

void ContentInfo::OnProjectNavigatorDidDeactivateContent() {
    PelkApp::Content::ContentInfo::OnProjectNavigatorDidDeactivateContent();
    PelkUtils::Depth::LayerRootHelper::OnProjectNavigatorDidDeactivateContent();
}

} // namespace Fotta

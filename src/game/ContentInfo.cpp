/*
 * Ends the trip record when the content is deactivated: the base class handles the event first,
 * then the StoryManager is destroyed.
 */
#include "src/game/ContentInfo.h"

#include "src/game/StoryManager.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(Aerivo::ContentInfo, "Aerivo.ContentInfo") {
    type.Base<PelkApp::Content::ContentInfo>();
}

namespace Aerivo {

void ContentInfo::OnProjectNavigatorDidDeactivateContent() {
    PelkApp::Content::ContentInfo::OnProjectNavigatorDidDeactivateContent();
    StoryManager::Destroy();
}

} // namespace Aerivo

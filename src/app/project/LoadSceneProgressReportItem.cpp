/*
 * Forwards each progress request to the scene navigator and stores no value of its own, so a
 * report reflects the navigator's answer at that moment.
 */
#include "src/app/project/LoadSceneProgressReportItem.h"

#include "src/navigation/SceneNavigator.h"

namespace PelkApp::Project {

float LoadSceneProgressReportItem::Progress() const {
    if (m_SceneReference.Guid().empty()) return 0.0f;
    PelkNavigation::SceneNavigator* navigator = PelkNavigation::SceneNavigator::Instance();
    return navigator ? navigator->SceneLoadProgress(m_SceneReference) : 0.0f;
}

} // namespace PelkApp::Project

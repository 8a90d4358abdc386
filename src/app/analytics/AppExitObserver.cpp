/*
 * Adds the current scene to one analytics event as it passes through OnTrackEvent. Events with
 * another name, a missing navigator and a failed scene lookup leave the event info as it was.
 */
#include "src/app/analytics/AppExitObserver.h"

#include "src/app/project/ProjectInfo.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/Log.h"
#include "engine/data/Reflect.h"

#include <filesystem>

ENGINE_TYPE(PelkApp::Analytics::AppExitObserver, "PelkApp.Analytics.AppExitObserver") {
    type.Base<Engine::Behaviour>().Field("Priority", &Self::m_Priority);
}

namespace PelkApp::Analytics {

namespace {

// A missing project counts as not standalone, so the whole path is reported.
bool IsStandaloneProject() {
    const Engine::Asset<Project::ProjectInfo> project = Project::ProjectInfo::Instance();
    return project && project->IsStandaloneProject();
}

} // namespace

void AppExitObserver::OnTrackEvent(const std::string& eventName, PelkBiz::AnalyticsEventInfo& eventInfo) {
    if (eventName != EventName) return;
    // After the quit began this is the live navigator, never a new one.
    PelkNavigation::SceneNavigator* navigator = PelkNavigation::SceneNavigator::Instance();
    if (!navigator) return;
    std::string assetPath;
    try {
        assetPath = navigator->CurrentScene().AssetPath();
    } catch (const std::exception& exception) {
        // Logged and not passed on: a failed lookup costs the event its scene, not the tracking
        // call.
        Engine::Log::Exception(exception, this);
        return;
    }
    // The stem drops folders and extension: "Scenes/Title.scene" becomes "Title" in a standalone
    // project.
    eventInfo[Key] = IsStandaloneProject() ? std::filesystem::path(assetPath).stem().string() : assetPath;
}

} // namespace PelkApp::Analytics

/*
 * Runs the app's start-up as a routine. Start() launches Boot(), which calls OnApplicationStart(),
 * waits until CanNavigateToNextScene() is true, enables the back key and then navigates to the
 * next scene. Subclasses can delay the hand-over through the virtual getter or add analytics
 * observers through their own hook.
 */
#include "src/app/BootstrapSceneController.h"

#include "src/app/BackButtonController.h"
#include "src/audio/AudioSessionUtil.h"
#include "src/biz/AnalyticsController.h"
#include "src/biz/Facade.h"
#include "src/biz/ImmersiveModeUtil.h"
#include "src/core/resources/ResourceReference.h"
#include "src/core/scenes/SceneMap.h"
#include "src/navigation/SceneNavigator.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkApp::BootstrapSceneController, "PelkApp.BootstrapSceneController") {
    type.Base<PelkNavigation::SceneController>()
        .Field("NextScene", &Self::m_NextScene)
        .Field("CanNavigateToNextScene", &Self::m_CanNavigateToNextScene);
}

namespace PelkApp {

void BootstrapSceneController::Start() {
    StartRoutine(Boot(), "boot");
}

Engine::Routine BootstrapSceneController::Boot() {
    OnApplicationStart();
    // The virtual getter is asked again each frame, so an override may compute its answer; while
    // it stays false, the app remains in the boot scene.
    while (!CanNavigateToNextScene())
        co_await Engine::NextFrame();
    if (BackButtonController* backButton = BackButtonController::Instance()) backButton->SetShouldEnable(true);
    PelkNavigation::SceneNavigator* navigator = PelkNavigation::SceneNavigator::Instance();
    // If the navigator is null or refuses, the routine ends here without another attempt.
    if (navigator && navigator->CanNavigateToScene(m_NextScene))
        navigator->NavigateToScene(m_NextScene, nullptr, nullptr, nullptr, true, true);
}

void BootstrapSceneController::OnApplicationStart() {
    Engine::Application::SetTargetFrameRate(FrameRate);
    PelkCore::Resources::ResourceReference analytics;
    analytics.SetGuid(AnalyticsTemplateGuid);
    OnRegisterAnalyticsObservers();
    PelkBiz::AnalyticsController::Init(analytics);
    PelkAudio::AudioSessionUtil::ConfigureAudioSession();
    PelkBiz::ImmersiveModeUtil::RegisterWithSceneNavigator();
    PelkBiz::ImmersiveModeUtil::ActivateImmersiveMode();
    PelkBiz::Facade::OnApplicationStart();
}

void BootstrapSceneController::Reset() {
    try {
        m_NextScene = PelkCore::Scenes::SceneMap::GetSceneReference(IntroAssetPath);
    } catch (const std::exception& exception) {
        Engine::Log::Exception(exception, this);
        // A throw during the lookup leaves the old value in the field, so it is emptied
        // explicitly.
        m_NextScene = {};
    }
}

} // namespace PelkApp

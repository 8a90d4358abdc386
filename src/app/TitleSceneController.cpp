/*
 * Runs the title scene: it plays the music, reports the scene's transitions to the PelkBiz facade
 * and turns a touch on the start button into a navigation. The transition in subscribes to the web
 * view events and starts the music a frame later; the end of the transition out unsubscribes. A
 * start runs from OnTouchStartButton through a volume fade to FinishStart and NavigateAfterStart.
 * StartMusic, StopMusic and FinishStart share the cached m_MusicPlayer and the audio manager's
 * volume, so the order of their steps matters.
 */
#include "src/app/TitleSceneController.h"

#include "src/app/project/ProjectNavigator.h"
#include "src/audio/AudioManager.h"
#include "src/biz/Facade.h"
#include "src/navigation/SceneNavigator.h"
#include "src/touch/TouchArea.h"
#include "src/utils/BounceScaleBehaviour.h"
#include "src/utils/PulseScaleBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"
#include "engine/routine/NextFrame.h"

ENGINE_TYPE(PelkApp::TitleSceneController, "PelkApp.TitleSceneController") {
    type.Base<PelkApp::BaseSceneController>().Field("Music", &Self::m_Music).Field("ContentInfo", &Self::m_ContentInfo);
}

namespace PelkApp {

using PelkNavigation::SceneController;
using PelkNavigation::SceneTransition;

// When no child has the Start type the Ref stays empty, so null is returned and the next call
// searches again.
TitleSceneTouchAreaObserver* TitleSceneController::StartButton() {
    if (!m_StartButton)
        for (auto* observer : GetComponentsInChildren<TitleSceneTouchAreaObserver>(true))
            if (observer->ButtonType() == TitleSceneTouchAreaObserver::ButtonTypes::Start) {
                m_StartButton = observer;
                break;
            }
    return m_StartButton.Get();
}

void TitleSceneController::Start() {
    BaseSceneController::Start();
    // A display already on the object is reused, so one placed there beforehand is not doubled.
    m_VersionDisplay = GetComponent<PelkBiz::VersionDisplayUtil>();
    if (!m_VersionDisplay) m_VersionDisplay = GetGameObject()->AddComponent<PelkBiz::VersionDisplayUtil>();
}

void TitleSceneController::OnSceneWillTransitionIn(SceneController* sceneController, SceneTransition* transition) {
    BaseSceneController::OnSceneWillTransitionIn(sceneController, transition);
    // The facade hears "animated" exactly when there is a transition object; a null transition
    // means an immediate change.
    PelkBizWillAppear(transition != nullptr);
    StartRoutine(StartMusicNextFrame(), "start music");
}

void TitleSceneController::OnSceneDidTransitionIn(SceneController* sceneController, SceneTransition* transition) {
    BaseSceneController::OnSceneDidTransitionIn(sceneController, transition);
    PelkBizDidAppear(transition != nullptr);
}

// The facade's will-disappear notice is not sent from here but from OnTouchStartButton, before the
// fade begins.
void TitleSceneController::OnSceneWillTransitionOut(SceneController* sceneController, SceneTransition* transition) {
    BaseSceneController::OnSceneWillTransitionOut(sceneController, transition);
}

void TitleSceneController::OnSceneDidTransitionOut(SceneController* sceneController, SceneTransition* transition) {
    BaseSceneController::OnSceneDidTransitionOut(sceneController, transition);
    PelkBizDidDisappear(transition != nullptr);
}

Engine::Routine TitleSceneController::StartMusicNextFrame() {
    co_await Engine::NextFrame();
    StartMusic();
}

void TitleSceneController::PelkBizWillAppear(bool animated) {
    PelkBiz::Facade::OnSceneWillAppear(animated);
    // Removed first, so that each handler is subscribed once.
    PelkBiz::Facade::OnWebViewWillAppear.Remove(this, &TitleSceneController::OnWebViewWillAppear);
    PelkBiz::Facade::OnWebViewDidDisappear.Remove(this, &TitleSceneController::OnWebViewDidDisappear);
    PelkBiz::Facade::OnWebViewWillAppear.Add(this, &TitleSceneController::OnWebViewWillAppear);
    PelkBiz::Facade::OnWebViewDidDisappear.Add(this, &TitleSceneController::OnWebViewDidDisappear);
}

void TitleSceneController::PelkBizDidAppear(bool animated) {
    PelkBiz::Facade::OnSceneDidAppear(animated);
}

void TitleSceneController::PelkBizWillDisappear(bool animated) {
    PelkBiz::Facade::OnSceneWillDisappear(animated);
}

void TitleSceneController::PelkBizDidDisappear(bool animated) {
    PelkBiz::Facade::OnSceneDidDisappear(animated);
    // Undoes the subscriptions of PelkBizWillAppear; otherwise a web view opened over a later
    // scene would still stop and start this title's music.
    PelkBiz::Facade::OnWebViewWillAppear.Remove(this, &TitleSceneController::OnWebViewWillAppear);
    PelkBiz::Facade::OnWebViewDidDisappear.Remove(this, &TitleSceneController::OnWebViewDidDisappear);
}

void TitleSceneController::OnWebViewWillAppear() {
    StopMusic();
}

void TitleSceneController::OnWebViewDidDisappear() {
    StartMusic();
}

void TitleSceneController::StartMusic() {
    if (!m_Music) return;
    PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance();
    // A player is made only while none is cached, so a restart after StopMusic reuses the same
    // player and holder object. The holder is a child of the title and belongs to its hierarchy.
    if (!m_MusicPlayer && manager) {
        Engine::GameObject* holder = Engine::GameObject::Create(MusicObjectName);
        holder->GetTransform()->SetParent(GetTransform(), false);
        m_MusicPlayer = manager->Play(m_Music, holder->GetTransform());
        if (PelkAudio::AudioPlayer* player = m_MusicPlayer.Get()) {
            // m_MusicPlayer holds on to this player between stops and starts, so it must not be
            // pooled and handed to another sound.
            player->SetDontPool(true);
            player->Source()->SetLoop(true);
        }
    }
    if (PelkAudio::AudioPlayer* player = m_MusicPlayer.Get()) {
        // Reached by new and reused players alike. StopMusic leaves the manager's volume at 0, so
        // a restart needs the fade in to be heard.
        player->Play();
        FadeMasterVolumeIn(1.0f);
    }
}

void TitleSceneController::StopMusic() {
    PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance();
    PelkAudio::AudioPlayer* player = m_MusicPlayer.Get();
    // With no manager or no player nothing changes; in particular, the volume is not set to 0 when
    // there is no music to stop.
    if (!manager || !player) return;
    player->Stop();
    manager->SetVolume(0);
    // Rewinds the clip, so the next StartMusic begins it from the start.
    player->Source()->SetTime(0);
}

void TitleSceneController::OnTouchStartButton(PelkTouch::TouchArea& touchArea, PelkTouch::Touch&) {
    PelkNavigation::SceneNavigator* navigator = PelkNavigation::SceneNavigator::Instance();
    // Tested before anything is changed, so a touch that comes too early leaves the title as it
    // was and can be repeated.
    if (!navigator || !navigator->IsReady()) return;
    PelkBizWillDisappear(true);
    // Must come before the fade: for its 0.5 seconds the title is still on screen, and a second
    // touch would begin a second start.
    SetTouchAreasEnabled(false);
    Engine::GameObject* button = touchArea.GetGameObject();
    // The pulse is switched off before the bounce is triggered, so that the two do not both
    // animate the button. Either component may be missing; the start goes ahead without it.
    if (auto* pulse = button->GetComponent<PelkUtils::PulseScaleBehaviour>()) pulse->SetEnabled(false);
    if (auto* bounce = button->GetComponent<PelkUtils::BounceScaleBehaviour>()) {
        bounce->SetEnabled(true);
        bounce->Trigger();
    }
    StopMusicAndNavigateToNextScene();
}

void TitleSceneController::SetTouchAreasEnabled(bool enabled) {
    if (!enabled) {
        m_DisabledTouchAreas.clear();
        for (PelkTouch::TouchArea* area : GetComponentsInChildren<PelkTouch::TouchArea>(true)) {
            // Areas that were already off are not recorded. With three areas, one of them off, two
            // are listed, and enabling later brings back just those two.
            if (!area->Enabled()) continue;
            area->SetEnabled(false);
            m_DisabledTouchAreas.emplace_back(area);
        }
        return;
    }
    // An area destroyed in the meantime has an empty Ref and is skipped.
    for (const auto& area : m_DisabledTouchAreas)
        if (area) area->SetEnabled(true);
    m_DisabledTouchAreas.clear();
}

void TitleSceneController::StopMusicAndNavigateToNextScene() {
    PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance();
    // Without an audio manager there is nothing to fade: straight on, so the title is never left stuck.
    if (!manager) {
        FinishStart();
        return;
    }
    const Engine::Ref<TitleSceneController> self = this;
    // FinishStart runs from the fade's callback, not from this call. The Ref guards against a
    // title destroyed during the fade, in which case nothing more happens.
    manager->FadeVolume(-1, 0, StartFadeDuration, [self](PelkAudio::AudioPlayer*) {
        if (self) self->FinishStart();
    });
}

void TitleSceneController::FinishStart() {
    // The player stops while the volume is still faded down. Restoring the volume first could let
    // the music be heard again for a moment.
    if (PelkAudio::AudioPlayer* player = m_MusicPlayer.Get()) player->Stop();
    if (PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance()) manager->SetVolume(1);
    // A refused navigation would leave the title without input.
    if (!NavigateAfterStart()) SetTouchAreasEnabled(true);
}

// Tries the content first. With no navigator, no content or a refusal it falls back to
// NavigateToNextScene, whose result then decides whether FinishStart gives the touch areas back.
bool TitleSceneController::NavigateAfterStart() {
    Project::ProjectNavigator* navigator = Project::ProjectNavigator::Existing();
    // The Try form: this runs from a touch, where a refusal must not throw.
    if (navigator && m_ContentInfo && navigator->TryNavigateToContent(m_ContentInfo, false)) return true;
    return NavigateToNextScene();
}

} // namespace PelkApp

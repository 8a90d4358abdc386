/*
 * Connects a title button to the TitleSceneController above it. Awake installs a touch-up delegate
 * for the Start type, and that delegate leads to OnTouchStartButton, which plays the click and
 * passes the touch on.
 */
#include "src/app/TitleSceneTouchAreaObserver.h"

#include "src/app/TitleSceneController.h"
#include "src/audio/AudioManager.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::TitleSceneTouchAreaObserver::ButtonTypes, "PelkApp.TitleSceneTouchAreaObserver.ButtonTypes") {
    type.Value("Start", Self::Start);
}

ENGINE_TYPE(PelkApp::TitleSceneTouchAreaObserver, "PelkApp.TitleSceneTouchAreaObserver") {
    type.Base<PelkTouch::TouchAreaObserver>().Field("Audio", &Self::m_Audio).Field("ButtonType", &Self::m_ButtonType);
}

namespace PelkApp {

TitleSceneController* TitleSceneTouchAreaObserver::TitleController() {
    if (!m_TitleController) m_TitleController = GetComponentInParent<TitleSceneController>(true);
    return m_TitleController.Get();
}

void TitleSceneTouchAreaObserver::Awake() {
    // TitleController() also fills m_TitleController, which OnTouchStartButton reads without
    // searching again. The type is tested just this once, so a SetButtonType after Awake neither
    // installs nor removes the delegate.
    if (!TitleController() || m_ButtonType != ButtonTypes::Start) return;
    const Engine::Ref<TitleSceneTouchAreaObserver> self = this;
    TouchUpDelegate = [self](PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) {
        if (self) self->OnTouchStartButton(touchArea, touch);
    };
}

void TitleSceneTouchAreaObserver::OnTouchStartButton(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch) {
    TitleSceneController* title = m_TitleController.Get();
    if (!title) return;
    // The click is optional: without a clip or an audio manager the title is still told.
    if (m_Audio)
        if (PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance()) manager->Play(m_Audio);
    title->OnTouchStartButton(touchArea, touch);
}

} // namespace PelkApp

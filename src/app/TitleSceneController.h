#pragma once

#include "src/app/BaseSceneController.h"
#include "src/app/TitleSceneTouchAreaObserver.h"
#include "src/app/content/ContentInfo.h"
#include "src/audio/AudioPlayer.h"
#include "src/biz/VersionDisplayUtil.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

#include <vector>

namespace PelkTouch {
class TouchArea;
class Touch;
} // namespace PelkTouch

namespace PelkApp {

// The title: looping music (stopped while the business overlay's web view covers the screen) and a start button
// that fades the sound out and leads into the game's content, or to NextScene when there is none to open.
class TitleSceneController : public BaseSceneController {
    ENGINE_TYPE_ACCESS(TitleSceneController);

public:
    static constexpr const char* MusicObjectName = "TitleMusic";
    static constexpr float StartFadeDuration = 0.5f;

    const Engine::Asset<Engine::AudioClip>& Music() const { return m_Music; }
    void SetMusic(Engine::Asset<Engine::AudioClip> clip) { m_Music = std::move(clip); }
    // The content that the start button opens.
    const Engine::Asset<Content::ContentInfo>& ContentInfo() const { return m_ContentInfo; }
    void SetContentInfo(Engine::Asset<Content::ContentInfo> content) { m_ContentInfo = std::move(content); }
    PelkAudio::AudioPlayer* MusicPlayer() const { return m_MusicPlayer.Get(); }
    PelkBiz::VersionDisplayUtil* VersionDisplay() const { return m_VersionDisplay.Get(); }
    // The first start button among the children, found on first use.
    TitleSceneTouchAreaObserver* StartButton();

    virtual void OnWebViewWillAppear();
    virtual void OnWebViewDidDisappear();
    virtual void PelkBizWillAppear(bool animated);
    virtual void PelkBizDidAppear(bool animated);
    virtual void PelkBizWillDisappear(bool animated);
    virtual void PelkBizDidDisappear(bool animated);
    // Only while the scene navigator is Ready: switches the title's touch areas off, bounces the button and
    // fades out, then stops the music and moves on.
    virtual void OnTouchStartButton(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch);
    virtual void StartMusic();
    virtual void StopMusic();
    virtual void StopMusicAndNavigateToNextScene();

    void OnSceneWillTransitionOut(PelkNavigation::SceneController* sceneController,
                                  PelkNavigation::SceneTransition* transition) override;
    void OnSceneDidTransitionOut(PelkNavigation::SceneController* sceneController,
                                 PelkNavigation::SceneTransition* transition) override;
    void OnSceneWillTransitionIn(PelkNavigation::SceneController* sceneController,
                                 PelkNavigation::SceneTransition* transition) override;
    void OnSceneDidTransitionIn(PelkNavigation::SceneController* sceneController,
                                PelkNavigation::SceneTransition* transition) override;

protected:
    void Start() override;

private:
    Engine::Routine StartMusicNextFrame();
    // After the fade: the music stops, the volume comes back and the content (or NextScene) is asked for.
    void FinishStart();
    // True when a navigation went ahead.
    bool NavigateAfterStart();
    void SetTouchAreasEnabled(bool enabled);

    Engine::Asset<Engine::AudioClip> m_Music;
    Engine::Ref<PelkBiz::VersionDisplayUtil> m_VersionDisplay;
    Engine::Ref<TitleSceneTouchAreaObserver> m_StartButton;
    Engine::Asset<Content::ContentInfo> m_ContentInfo;
    Engine::Ref<PelkAudio::AudioPlayer> m_MusicPlayer;
    // Switched off by the start button; switched on again when nothing took the app anywhere.
    std::vector<Engine::Ref<PelkTouch::TouchArea>> m_DisabledTouchAreas;
};

} // namespace PelkApp

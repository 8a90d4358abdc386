#pragma once

#include "src/touch/TouchAreaObserver.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkApp {

class TitleSceneController;

// A button of the title screen; the start button hands its touch-up, after its click sound, to the title.
class TitleSceneTouchAreaObserver : public PelkTouch::TouchAreaObserver {
    ENGINE_TYPE_ACCESS(TitleSceneTouchAreaObserver);

public:
    enum class ButtonTypes { Start = 0 };

    const Engine::Asset<Engine::AudioClip>& Audio() const { return m_Audio; }
    void SetAudio(Engine::Asset<Engine::AudioClip> clip) { m_Audio = std::move(clip); }
    ButtonTypes ButtonType() const { return m_ButtonType; }
    void SetButtonType(ButtonTypes type) { m_ButtonType = type; }
    // The first among the parents, found on first use.
    TitleSceneController* TitleController();

    // With a live title: the click, then the title's start.
    void OnTouchStartButton(PelkTouch::TouchArea& touchArea, PelkTouch::Touch& touch);

protected:
    void Awake() override;

private:
    Engine::Asset<Engine::AudioClip> m_Audio;
    ButtonTypes m_ButtonType = ButtonTypes::Start;
    Engine::Ref<TitleSceneController> m_TitleController;
};

} // namespace PelkApp

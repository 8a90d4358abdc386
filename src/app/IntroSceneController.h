#pragma once

#include "src/app/BaseSceneController.h"
#include "src/audio/AudioPlayer.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/Routine.h"

namespace PelkApp {

// The intro: plays the logo animation with the brand sound (at the animator's start or when it shows
// BrandAudioFrame) and moves on to NextScene when the animation ends or on a touch, whichever first gets a
// navigation accepted.
class IntroSceneController : public BaseSceneController {
    ENGINE_TYPE_ACCESS(IntroSceneController);

public:
    static constexpr const char* BrandAudioObjectName = "BrandAudio";

    const Engine::Asset<Engine::AudioClip>& BrandAudio() const { return m_BrandAudio; }
    void SetBrandAudio(Engine::Asset<Engine::AudioClip> clip) { m_BrandAudio = std::move(clip); }
    int BrandAudioFrame() const { return m_BrandAudioFrame; }
    // Clamped to the animator's frames (0 without an animator).
    void SetBrandAudioFrame(int frame);
    PelkMesh::MeshAnimator* IntroAnimator() const { return m_IntroAnimator.Get(); }
    void SetIntroAnimator(PelkMesh::MeshAnimator* animator) { m_IntroAnimator = animator; }
    PelkAudio::AudioPlayer* BrandAudioPlayer() const { return m_BrandAudioPlayer.Get(); }

    // Once: nothing while a player of it lives or without an audio manager.
    void PlayBrandAudio();

    // Tries to move on; on success stops taking touches and fades the master volume out. Never claims the touch.
    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    // Also the first mesh animator among the children.
    void Reset() override;

protected:
    void Start() override;

private:
    void OnAnimatorPlay(PelkMesh::MeshAnimator* animator);
    void OnAnimatorJump(PelkMesh::MeshAnimator* animator);
    void OnAnimatorStop(PelkMesh::MeshAnimator* animator);
    Engine::Routine MoveOn();

    Engine::Asset<Engine::AudioClip> m_BrandAudio;
    int m_BrandAudioFrame = 0;
    Engine::Ref<PelkMesh::MeshAnimator> m_IntroAnimator;
    Engine::Ref<PelkAudio::AudioPlayer> m_BrandAudioPlayer;
};

} // namespace PelkApp

#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>

namespace PelkAudio {

// Plays one audio source and notices, frame by frame, when its playback has completed: it then calls
// PlaybackCompleteDelegate and goes back to the audio manager's pool by itself (unless DontPool), or
// destroys its object once the manager is gone (the application quits).
//
// Stop() on a playing source prevents the completion; a pooled player that is stopped still returns to the
// pool in the next frame, so stopped loops do not leak. Nothing completes while the application is paused.
class AudioPlayer : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(AudioPlayer);

public:
    // Completion of playback and of fades; given the player (null for the master-volume fade).
    using Delegate = std::function<void(AudioPlayer* player)>;

    // The audio source of this object; one is added (not playing on enable) when there is none.
    Engine::AudioSource* Source();
    Engine::Transform* Transform() const { return GetTransform(); }

    float Volume() { return Source()->Volume(); }
    void SetVolume(float volume) { Source()->SetVolume(volume); }
    bool IsPlaying() { return Source()->IsPlaying(); }

    // Stops a running fade of this player, starts the source and arms the completion.
    void Play();
    // Only when the source plays: stops it and disarms the completion.
    void Stop();
    // Fades the source's volume (a `from` below 0 or not a number: the current volume). Ignored, completion
    // included, while the object is inactive in the hierarchy. A new fade abandons the running one.
    void FadeVolume(float from, float to, float duration, Delegate completion = {});
    // Stop, then the source's defaults: no clip, not playing on enable, no loop, pan 0, pitch 1, 2D,
    // volume 1. DontPool and the delegate stay.
    void ResetAudioSource();
    // Calls the delegate, then Cleanup.
    virtual void OnPlaybackComplete();
    // Stops the player's routines and, unless DontPool, returns it to the pool (or destroys its object when
    // there is no manager any more).
    void Cleanup();

    bool DontPool() const { return m_DontPool; }
    void SetDontPool(bool dontPool) { m_DontPool = dontPool; }
    const Delegate& PlaybackCompleteDelegate() const { return m_PlaybackCompleteDelegate; }
    void SetPlaybackCompleteDelegate(Delegate callback) { m_PlaybackCompleteDelegate = std::move(callback); }
    bool ApplicationIsPaused() const { return m_ApplicationIsPaused; }
    void SetApplicationIsPaused(bool paused) { m_ApplicationIsPaused = paused; }
    bool PlaybackCompleteEnabled() const { return m_PlaybackCompleteEnabled; }
    void SetPlaybackCompleteEnabled(bool enabled) { m_PlaybackCompleteEnabled = enabled; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    bool m_DontPool = false;
    Delegate m_PlaybackCompleteDelegate;
    bool m_ApplicationIsPaused = false;
    bool m_PlaybackCompleteEnabled = false;
    // Stopped by Stop(): goes back to the pool in the next frame.
    bool m_ReturnPending = false;
    Engine::Ref<Engine::AudioSource> m_Source;
};

} // namespace PelkAudio

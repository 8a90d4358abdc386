/*
 * Takes one audio source through play, then completion or stop, then return. Play() arms
 * m_PlaybackCompleteEnabled; Update() polls the source and, when it has fallen silent by itself,
 * calls OnPlaybackComplete(), which ends in Cleanup(). Stop() disarms that path and sets
 * m_ReturnPending instead, so Update() reaches Cleanup() without calling the delegate.
 */
#include "src/audio/AudioPlayer.h"

#include "src/audio/AudioManager.h"
#include "src/audio/VolumeFade.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflect.h"

#include <cmath>

ENGINE_TYPE(PelkAudio::AudioPlayer, "PelkAudio.AudioPlayer") {
    type.Base<Engine::Behaviour>().Field("DontPool", &Self::m_DontPool);
}

namespace PelkAudio {

Engine::AudioSource* AudioPlayer::Source() {
    if (Engine::AudioSource* source = m_Source.Get()) return source;
    Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
    if (!source) {
        source = GetGameObject()->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
    }
    m_Source = source;
    return source;
}

void AudioPlayer::Play() {
    StopRoutine(VolumeFade::RoutineName);
    Source()->Play();
    m_PlaybackCompleteEnabled = true;
    // A player stopped and started again within one frame must not be pulled back to the pool by
    // the earlier Stop().
    m_ReturnPending = false;
}

void AudioPlayer::Stop() {
    Engine::AudioSource* source = Source();
    if (!source->IsPlaying()) return;
    source->Stop();
    m_PlaybackCompleteEnabled = false;
    m_ReturnPending = !m_DontPool;
}

void AudioPlayer::FadeVolume(float from, float to, float duration, Delegate completion) {
    if (!GetGameObject()->ActiveInHierarchy()) return;
    VolumeFadeParameters parameters;
    parameters.completion = std::move(completion);
    parameters.duration = duration;
    parameters.from = (from < 0 || std::isnan(from)) ? Volume() : from;
    parameters.to = to;
    StopRoutine(VolumeFade::RoutineName);
    // The fade goes on over later frames, so its callback looks the player up at each step and
    // does nothing once it is gone.
    Engine::Ref<AudioPlayer> self(this);
    StartRoutine(VolumeFade::Run(
                     std::move(parameters),
                     [self](float volume) {
                         if (AudioPlayer* player = self.Get()) player->SetVolume(volume);
                     },
                     self),
                 VolumeFade::RoutineName);
}

void AudioPlayer::ResetAudioSource() {
    Stop();
    Engine::AudioSource* source = Source();
    source->SetClip(nullptr);
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    source->SetPanStereo(0);
    source->SetPitch(1);
    source->SetSpatialBlend(0);
    source->SetVolume(1);
}

void AudioPlayer::OnPlaybackComplete() {
    // A copy, so that a delegate that replaces itself does not end its own call.
    if (Delegate callback = m_PlaybackCompleteDelegate) callback(this);
    Cleanup();
}

void AudioPlayer::Cleanup() {
    StopAllRoutines();
    // Cleared before the early return: a player set to DontPool after its Stop() would otherwise
    // come back here in every frame.
    m_ReturnPending = false;
    // A player whose object is being destroyed leaves for good; pooling it would hand a dying player out.
    if (m_DontPool || IsDestroyPending() || GetGameObject()->IsDestroyPending()) return;
    if (AudioManager* manager = AudioManager::Instance())
        manager->PoolAudioPlayer(this);
    else
        Engine::Object::Destroy(GetGameObject());
}

void AudioPlayer::OnEnable() {
    // Idle players sit inactive in the pool and miss pause notifications.
    m_ApplicationIsPaused = Engine::Application::IsPaused();
}

void AudioPlayer::Update() {
    // A source held still by the pause would otherwise pass for one that has finished.
    if (m_ApplicationIsPaused) return;
    if (m_PlaybackCompleteEnabled && !Source()->IsPlaying()) {
        // Disarmed before the call, because a delegate may call Play() and arm it again; clearing
        // it afterwards would lose that next completion.
        m_PlaybackCompleteEnabled = false;
        OnPlaybackComplete();
    } else if (m_ReturnPending) {
        Cleanup();
    }
}

void AudioPlayer::OnApplicationPause(bool paused) {
    m_ApplicationIsPaused = paused;
}

} // namespace PelkAudio

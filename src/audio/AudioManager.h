#pragma once

#include "src/audio/AudioManagerState.h"
#include "src/audio/AudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace PelkAudio {

// The one audio manager: owns the master volume (through the audio listener on its object) and a pool of
// idle players under the inactive child "AudioPlayerPool". Created lazily (and at load time, after the first
// scene has loaded) on the object "AudioManager", which survives scene loads. Once the application quits,
// Instance() is null and players that complete destroy their objects.
class AudioManager : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "AudioManager";
    static constexpr const char* PoolName = "AudioPlayerPool";

    // Null once State is Quit; otherwise the held instance, else the first one found in the loaded scenes,
    // else a new one.
    static AudioManager* Instance();
    static void InitializeOnLoad();
    static AudioManagerState State();
    static void SetState(AudioManagerState state);

    // The master volume, 0..1.
    float Volume() const;
    void SetVolume(float volume);
    Engine::Transform* Transform() const { return GetTransform(); }
    // The inactive holder of idle players, made on first use.
    Engine::Transform* AudioPlayerPool();

    // Plays the clip on a pooled player placed under `parent` (or the manager). Null for a missing clip.
    AudioPlayer* Play(const Engine::Asset<Engine::AudioClip>& clip, Engine::Transform* parent = nullptr);
    // Plays a source placed elsewhere through a player that is never pooled; its settings stay. Null when the
    // source or its clip is missing.
    AudioPlayer* Play(Engine::AudioSource* source, Engine::Transform* parent = nullptr);
    // Resets the player's source and puts it at the end of the pool.
    void PoolAudioPlayer(AudioPlayer* player);

    // Fades the master volume (a `from` below 0 or not a number: the current volume); a new fade abandons the
    // running one without its completion, which gets a null player.
    void FadeVolume(float from, float to, float duration, AudioPlayer::Delegate completion = {});
    void FadeIn() { FadeVolume(0, 1, 1); }
    void FadeOut() { FadeVolume(-1, 0, 0.5f); }

    // The idle player that has waited longest, or null.
    AudioPlayer* FindAudioPlayer();
    AudioPlayer* CreateAudioPlayer();
    // Under `parent` (or the manager) with local position zero, identity rotation and unit scale.
    void ParentAudioPlayer(AudioPlayer* player, Engine::Transform* parent);

protected:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    Engine::Ref<Engine::Transform> m_AudioPlayerPool;
};

} // namespace PelkAudio

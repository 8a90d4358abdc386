#pragma once

#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElementPlaybackMode.h"
#include "src/audio/AudioSetElementType.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace PelkAudio {

// One named sound of an audio set: a clip, or a template audio source, with loop, volume and a channel
// limit. The element owns up to max(1, MaxChannels) players for good (under its own object, never pooled):
// below the limit it reuses an idle one or makes a new one; at the limit it restarts the one started
// longest ago.
class AudioSetElement : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(AudioSetElement);

public:
    // Null without an audio manager or without a playback clip.
    AudioPlayer* Play();
    // Play, then fade the player from 0 to the Volume field over `duration`.
    AudioPlayer* FadeIn(float duration);
    // Fades every playing player to 0 and stops it when its fade completes.
    void FadeOut(float duration);
    void Stop();
    bool IsPlaying() const;

    // The clip, looping and volume a play uses: from the template source where the type and the
    // UseSource... flags say so, otherwise the element's own fields. The setters set the own fields.
    Engine::Asset<Engine::AudioClip> PlaybackClip() const;
    void SetPlaybackClip(Engine::Asset<Engine::AudioClip> clip) { m_AudioClip = std::move(clip); }
    AudioSetElementPlaybackMode PlaybackMode() const;
    void SetPlaybackMode(AudioSetElementPlaybackMode mode) { m_Loop = mode == AudioSetElementPlaybackMode::Loop; }
    float PlaybackVolume() const;
    void SetPlaybackVolume(float volume) { m_Volume = volume; }
    bool IsSourceType() const { return m_Type == AudioSetElementType::AudioSource; }

    // The element's live players, least recently started first.
    std::vector<AudioPlayer*> AudioPlayers() const;
    Engine::Transform* Transform() const { return GetTransform(); }

    AudioPlayer* GetExistingAudioPlayerForPlayback();
    AudioPlayer* GetStoppedAudioPlayer();
    // A copy of the template source's object, or a new object named like this one with a fresh source.
    Engine::AudioSource* GetAudioSourceForPlayback();
    Engine::AudioSource* CreateAudioSourceForPlayback();
    static void OnFadeOutComplete(AudioPlayer* player);
    static void ReplaceSourceAudioClip(Engine::AudioSource* source, const Engine::Asset<Engine::AudioClip>& clip);
    static void ReplaceSourceLoop(Engine::AudioSource* source, AudioSetElementPlaybackMode mode);
    static void ReplaceSourceVolume(Engine::AudioSource* source, float volume);

    const Engine::Asset<Engine::AudioClip>& AudioClip() const { return m_AudioClip; }
    void SetAudioClip(Engine::Asset<Engine::AudioClip> clip) { m_AudioClip = std::move(clip); }
    Engine::AudioSource* AudioSource() const { return m_AudioSource.Get(); }
    void SetAudioSource(Engine::AudioSource* source) { m_AudioSource = source; }
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    int MaxChannels() const { return m_MaxChannels; }
    void SetMaxChannels(int channels) { m_MaxChannels = channels; }
    AudioSetElementType Type() const { return m_Type; }
    void SetType(AudioSetElementType type) { m_Type = type; }
    bool UseSourceClip() const { return m_UseSourceClip; }
    void SetUseSourceClip(bool use) { m_UseSourceClip = use; }
    bool UseSourceLoop() const { return m_UseSourceLoop; }
    void SetUseSourceLoop(bool use) { m_UseSourceLoop = use; }
    bool UseSourceVolume() const { return m_UseSourceVolume; }
    void SetUseSourceVolume(bool use) { m_UseSourceVolume = use; }
    float Volume() const { return m_Volume; }
    void SetVolume(float volume) { m_Volume = volume; }

protected:
    // An object given several elements but no collection gets one, so that it plays them in turn.
    void Awake() override;

private:
    void DropDeadPlayers();

    Engine::Asset<Engine::AudioClip> m_AudioClip;
    Engine::Ref<Engine::AudioSource> m_AudioSource;
    bool m_Loop = false;
    int m_MaxChannels = 1;
    AudioSetElementType m_Type = AudioSetElementType::AudioClip;
    bool m_UseSourceClip = false;
    bool m_UseSourceLoop = false;
    bool m_UseSourceVolume = false;
    float m_Volume = 1;
    std::vector<Engine::Ref<AudioPlayer>> m_AudioPlayers;
};

} // namespace PelkAudio

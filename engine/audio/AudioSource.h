#pragma once

#include "engine/data/TypeDeclaration.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoiceHandle.h"
#include "engine/audio/AudioVoiceParams.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"

#include <vector>

namespace Engine {

class AudioSystem;

// Plays a clip on the mixer, with its own volume, pitch, pan and looping; changes apply to what is playing.
// Sound is 2D: the spatial blend is recorded but does not change the mix.
//
// Play starts from Time() when the source is stopped (0 unless it was set) and from the beginning when it
// is playing or paused. Stop, and a clip that plays to its end, rewind to 0. Disabling the source, or
// deactivating its object, stops it; enabling it plays the clip when PlayOnAwake is set. PlayOneShot plays
// a clip over whatever the source plays, with the source's settings; IsPlaying and Stop cover those too.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    // A copy has the same settings and clip and plays nothing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const Asset<AudioClip>& Clip() const { return m_Clip; }
    // A different clip stops the current one and rewinds.
    void SetClip(Asset<AudioClip> clip);
    // Setters clamp into range; a value that is not a number is refused with a logged error.
    float Volume() const { return m_Volume; } // 0..1
    void SetVolume(float volume);
    float Pitch() const { return m_Pitch; } // 0..10, the playback speed
    void SetPitch(float pitch);
    float PanStereo() const { return m_Pan; } // -1 left .. 1 right
    void SetPanStereo(float pan);
    float SpatialBlend() const { return m_SpatialBlend; } // 0..1, recorded only
    void SetSpatialBlend(float blend);
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    // Playback position of the clip in seconds / sample frames. Setting it seeks what plays, or sets where
    // the next Play starts; values outside 0..length (or without a clip) are refused with a logged error.
    float Time() const;
    void SetTime(float seconds);
    int TimeSamples() const;
    void SetTimeSamples(int samples);

    // The clip or a one-shot sounds (paused sources are not playing; a paused listener does not matter).
    bool IsPlaying() const;
    // Nothing without a clip; a warning on a disabled source or an inactive object.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once over the source's own playback, at volume x volumeScale. An error for a null clip.
    void PlayOneShot(const Asset<AudioClip>& clip, float volumeScale = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioVoiceHandle voice;
        float volumeScale = 1;
    };

    bool MainLive() const;
    AudioVoiceParams Params(float volumeScale, bool loop) const;
    void PushParams();
    void DropEndedOneShots();
    bool CanPlay(const char* what);
    bool SetPosition(double frames);

    ENGINE_TYPE_ACCESS(AudioSource);
    Asset<AudioClip> m_Clip;
    float m_Volume = 1;
    float m_Pitch = 1;
    float m_Pan = 0;
    float m_SpatialBlend = 0;
    bool m_Loop = false;
    bool m_Mute = false;
    bool m_PlayOnAwake = true;

    bool m_Paused = false;
    double m_Position = 0; // sample frames, where the next Play starts
    AudioVoiceHandle m_Voice;
    std::vector<OneShot> m_OneShots;
};

} // namespace Engine

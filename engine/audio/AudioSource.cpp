/*
 * Translates a component's settings and playback calls into voices of the AudioSystem. The source
 * keeps one handle for its main clip and a list of handles for one-shots; setters store the value
 * and push fresh parameters to those voices. Whether a voice still sounds is asked of the system
 * each time, since a clip can end without the source being told. An unset main handle means
 * m_Position holds the start point, while a set handle that is no longer live means the clip ran
 * out and the position reads 0.
 */
#include "engine/audio/AudioSource.h"
#include "engine/data/Reflect.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// A clamped setting, or false (with an error) for a value that is not a number.
bool Accept(float value, float low, float high, const char* name, const Object* context, float& field) {
    // Tested first because std::clamp would let NaN through: its comparisons with NaN are both
    // false. The old value stays in the field.
    if (std::isnan(value)) {
        Log::Error(Format("AudioSource {0} must be a number.", name), context);
        return false;
    }
    field = std::clamp(value, low, high);
    return true;
}

} // namespace

// Voice handle, one-shots, pause flag and position are left at their defaults; sharing handles
// would let the copy stop or change the original's voices.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), m_Clip(other.m_Clip), m_Volume(other.m_Volume), m_Pitch(other.m_Pitch), m_Pan(other.m_Pan),
      m_SpatialBlend(other.m_SpatialBlend), m_Loop(other.m_Loop), m_Mute(other.m_Mute),
      m_PlayOnAwake(other.m_PlayOnAwake) {}

AudioSource::~AudioSource() {
    // Find instead of Get, since the source may be destroyed when there is no audio system left to
    // stop voices on.
    if (AudioSystem::Find()) Stop();
}

void AudioSource::OnEnable() {
    if (m_PlayOnAwake && m_Clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// --- settings ------------------------------------------------------------------------------------------

void AudioSource::SetClip(Asset<AudioClip> clip) {
    if (clip == m_Clip) return;
    if (MainLive()) AudioSystem::Get().Stop(m_Voice);
    m_Voice = {};
    // The pause survives a clip change only while one-shots remain that it may be holding.
    m_Paused = m_Paused && !m_OneShots.empty();
    m_Position = 0;
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    if (Accept(volume, 0, 1, "volume", this, m_Volume)) PushParams();
}

void AudioSource::SetPitch(float pitch) {
    if (Accept(pitch, 0, 10, "pitch", this, m_Pitch)) PushParams();
}

void AudioSource::SetPanStereo(float pan) {
    if (Accept(pan, -1, 1, "stereo pan", this, m_Pan)) PushParams();
}

void AudioSource::SetSpatialBlend(float blend) {
    Accept(blend, 0, 1, "spatial blend", this, m_SpatialBlend);
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    PushParams();
}

void AudioSource::SetMute(bool mute) {
    m_Mute = mute;
    PushParams();
}

// Muting sends zero gain but the voice keeps advancing, so unmuting resumes further along. With
// volume 0.5 and scale 2 the gain is 1.
AudioVoiceParams AudioSource::Params(float volumeScale, bool loop) const {
    return {m_Mute ? 0.0f : m_Volume * volumeScale, m_Pitch, m_Pan, loop, m_Paused};
}

// Sends the complete parameter set to the main voice and to each one-shot, so it must run after
// the fields change. One-shots keep their own scale and never loop.
void AudioSource::PushParams() {
    AudioSystem* system = AudioSystem::Find();
    if (!system) return;
    if (MainLive()) system->Update(m_Voice, Params(1, m_Loop));
    for (const OneShot& shot : m_OneShots)
        system->Update(shot.voice, Params(shot.volumeScale, false));
}

// --- position ------------------------------------------------------------------------------------------

bool AudioSource::MainLive() const {
    if (!m_Voice.IsSet()) return false;
    const AudioSystem* system = AudioSystem::Find();
    return system && system->IsLive(m_Voice);
}

float AudioSource::Time() const {
    if (!m_Clip) return 0;
    // Three cases: a live voice reports its own position, a voice that has ended reads as 0, and
    // without a handle the stored start point counts.
    return static_cast<float>((MainLive()        ? AudioSystem::Find()->Position(m_Voice)
                               : m_Voice.IsSet() ? 0
                                                 : m_Position) /
                              m_Clip->Frequency());
}

int AudioSource::TimeSamples() const {
    if (!m_Clip) return 0;
    const double frames = MainLive() ? AudioSystem::Find()->Position(m_Voice) : m_Voice.IsSet() ? 0 : m_Position;
    return static_cast<int>(frames);
}

void AudioSource::SetTime(float seconds) {
    if (!m_Clip) {
        Log::Error("AudioSource time cannot be set without a clip.", this);
        return;
    }
    // Written as a negated range test so that NaN, which fails both comparisons, is refused as
    // well. The clip's exact length is accepted.
    if (!(seconds >= 0 && seconds <= m_Clip->Length())) {
        Log::Error(Format("AudioSource time {0} is outside the clip's 0..{1} s.", seconds, m_Clip->Length()), this);
        return;
    }
    // Positions are kept in clip frames: 1.5 s of a 44100 Hz clip is frame 66150.
    SetPosition(static_cast<double>(seconds) * m_Clip->Frequency());
}

void AudioSource::SetTimeSamples(int samples) {
    if (!m_Clip) {
        Log::Error("AudioSource time cannot be set without a clip.", this);
        return;
    }
    if (samples < 0 || samples > m_Clip->Samples()) {
        Log::Error(Format("AudioSource sample position {0} is outside the clip's 0..{1}.", samples, m_Clip->Samples()),
                   this);
        return;
    }
    SetPosition(samples);
}

bool AudioSource::SetPosition(double frames) {
    if (MainLive()) {
        AudioSystem::Get().Seek(m_Voice, frames);
        return true;
    }
    // The handle of an ended voice must be cleared, or Time and Play would read 0 and ignore the
    // position set here.
    m_Voice = {};
    m_Position = frames;
    return true;
}

// --- playback ------------------------------------------------------------------------------------------

bool AudioSource::IsPlaying() const {
    if (m_Paused) return false;
    if (MainLive()) return true;
    const AudioSystem* system = AudioSystem::Find();
    if (!system) return false;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(),
                       [system](const OneShot& shot) { return system->IsLive(shot.voice); });
}

bool AudioSource::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) return true;
    Log::Warning(Format("AudioSource.{0} is ignored: the source is disabled or its object is inactive.", what), this);
    return false;
}

void AudioSource::Play() {
    if (!m_Clip || !CanPlay("Play")) return;
    AudioSystem& system = AudioSystem::Get();
    // Read before the handle and m_Position change. A set handle, live or ended, restarts from 0;
    // only an unset one uses the stored position.
    double start = m_Voice.IsSet() ? 0 : m_Position;
    if (MainLive()) system.Stop(m_Voice);
    m_Position = 0;
    // Cleared before Params is called below, or the new voice would start paused. The push also
    // resumes paused one-shots.
    if (m_Paused) {
        m_Paused = false;
        PushParams();
    }
    // When no voice is free the handle comes back unset and the source stays stopped at 0.
    m_Voice = system.Start(*m_Clip, start, Params(1, m_Loop));
}

// Resets the source's own state even when no audio system exists. SetClip differs in that it
// leaves one-shots running.
void AudioSource::Stop() {
    m_Position = 0;
    m_Paused = false;
    AudioSystem* system = AudioSystem::Find();
    if (system) {
        if (MainLive()) system->Stop(m_Voice);
        for (const OneShot& shot : m_OneShots)
            system->Stop(shot.voice);
    }
    m_Voice = {};
    m_OneShots.clear();
}

void AudioSource::Pause() {
    // Ended one-shots go first, so that they cannot make an otherwise silent source count as
    // paused.
    DropEndedOneShots();
    if (m_Paused || (!MainLive() && m_OneShots.empty())) return;
    m_Paused = true;
    PushParams();
}

void AudioSource::UnPause() {
    if (!m_Paused) return;
    m_Paused = false;
    PushParams();
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Error("AudioSource.PlayOneShot was called with a null clip.", this);
        return;
    }
    if (std::isnan(volumeScale)) {
        Log::Error("AudioSource.PlayOneShot volume scale must be a number.", this);
        return;
    }
    if (!CanPlay("PlayOneShot")) return;
    DropEndedOneShots();
    const float scale = std::max(volumeScale, 0.0f);
    AudioSystem& system = AudioSystem::Get();
    // A one-shot lifts the pause for the whole source, so a paused main clip resumes along with
    // it.
    if (m_Paused) {
        m_Paused = false;
        PushParams();
    }
    AudioVoiceHandle voice = system.Start(*clip, 0, Params(scale, false));
    // Only a started voice is remembered; an unset handle means that none was free.
    if (voice.IsSet()) m_OneShots.push_back({voice, scale});
}

void AudioSource::DropEndedOneShots() {
    const AudioSystem* system = AudioSystem::Find();
    std::erase_if(m_OneShots, [system](const OneShot& shot) { return !system || !system->IsLive(shot.voice); });
}

} // namespace Engine

// Only settings are registered as fields; the pause flag, position and voice handles are left out.
ENGINE_TYPE(Engine::AudioSource, "Engine.AudioSource") {
    type.Base<Engine::Behaviour>()
        .Field("m_Clip", &Self::m_Clip)
        .Field("m_Volume", &Self::m_Volume)
        .Field("m_Pitch", &Self::m_Pitch)
        .Field("m_Pan", &Self::m_Pan)
        .Field("m_SpatialBlend", &Self::m_SpatialBlend)
        .Field("m_Loop", &Self::m_Loop)
        .Field("m_Mute", &Self::m_Mute)
        .Field("m_PlayOnAwake", &Self::m_PlayOnAwake);
}

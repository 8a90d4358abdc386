#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoiceHandle.h"
#include "engine/audio/AudioVoiceParams.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/EngineSubsystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// The audio service: owns the mixer and its output, the master volume and the pauses. The output is the
// null device unless UseSdlDevice is called; the null device mixes, in OnEndOfFrame, exactly the frame's
// unscaled time (time scale does not slow sound), so playback in headless runs is deterministic. With the
// SDL device the mixer runs in SDL's audio callback and OnEndOfFrame only hands over queued changes.
//
// Voices are started and changed from the main thread only (AudioSource does so); the change reaches the
// mixer before the next mix, so sources started in the same frame start on the same output frame.
class AudioSystem : public EngineSubsystem {
public:
    static constexpr int DefaultSampleRate = 48000;

    AudioSystem();
    ~AudioSystem() override;

    // The current engine's audio service, made on first use.
    static AudioSystem& Get();
    // The current engine's audio service, or null when nothing has used audio yet.
    static AudioSystem* Find();

    void OnEndOfFrame() override;
    void OnApplicationPause(bool paused) override;

    // --- output -----------------------------------------------------------------------------------------
    // Moves the output to an SDL device. False, with a logged error, when it cannot be opened; the output
    // is then the null device.
    bool UseSdlDevice(const SdlAudioDevice::Options& options = {});
    void UseNullDevice(int sampleRate = DefaultSampleRate);
    bool IsUsingSdlDevice() const { return m_Sdl != nullptr; }
    int SampleRate() const;
    // The null device (to capture what it mixes), or null while the SDL device is in use.
    NullAudioDevice* GetNullDevice() { return m_Sdl ? nullptr : &m_Null; }
    // Null device only: mixes `frames` frames now, outside the frame clock, and returns them (interleaved
    // stereo). With the SDL device it logs an error and returns nothing.
    std::vector<float> Render(int frames);

    // --- the listener -----------------------------------------------------------------------------------
    float MasterVolume() const { return m_Master; }
    // Clamped to 0..1; a value that is not a number is refused with an error.
    void SetMasterVolume(float volume);
    bool ListenerPaused() const { return m_ListenerPaused; }
    void SetListenerPaused(bool paused);
    // The output is silent and every voice holds its place: the listener is paused or the application is.
    bool IsOutputPaused() const { return m_ListenerPaused || m_ApplicationPaused; }

    // --- voices -----------------------------------------------------------------------------------------
    // Starts the clip at `position` (sample frames). An unset handle, with a logged warning, when every
    // voice is busy.
    AudioVoiceHandle Start(const AudioClip& clip, double position, const AudioVoiceParams& params);
    void Update(AudioVoiceHandle voice, const AudioVoiceParams& params);
    void Seek(AudioVoiceHandle voice, double position);
    void Stop(AudioVoiceHandle voice);
    // Started and not yet ended or stopped (paused voices are live).
    bool IsLive(AudioVoiceHandle voice) const;
    // Playback position in sample frames; a seek the mixer has not applied yet already counts.
    double Position(AudioVoiceHandle voice) const;
    int LiveVoiceCount() const;

private:
    struct Slot {
        uint32_t generation = 0;
        uint32_t serial = 0;
        uint32_t positionSerial = 0;
        double pendingPosition = 0;
        std::shared_ptr<const std::vector<float>> data;
    };

    void Submit(AudioCommand command);
    void Flush();
    // Hands every queued command to the mixer; the null device applies them at once.
    void Drain();
    bool Owns(AudioVoiceHandle voice) const;
    void SendPaused();

    AudioMixer m_Mixer;
    NullAudioDevice m_Null;
    std::unique_ptr<SdlAudioDevice> m_Sdl;
    std::vector<Slot> m_Slots;
    std::vector<AudioCommand> m_Backlog;
    int m_NextSlot = 0;
    float m_Master = 1;
    bool m_ListenerPaused = false;
    bool m_ApplicationPaused = false;
    int64_t m_LastFrame = -1;
    double m_LastTime = 0;
};

} // namespace Engine

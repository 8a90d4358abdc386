/*
 * Opens an SDL playback device whose callback pulls stereo floats straight from the mixer. Open
 * leaves the device paused and records the rate it was given, so that the caller can pass that
 * rate on to the mixer before Start lets the callback run. Close undoes whatever part of Open
 * succeeded, and serves the destructor, reopening and a failed device open alike.
 */
#include "engine/audio/SdlAudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Engine {

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(const Options& options, AudioMixer& mixer) {
    Close();
    if (!options.driver.empty()) {
        // SDL runs one audio driver per process. If it is still initialised after the Close above,
        // something else is using it and the driver cannot be switched.
        if (SDL_WasInit(SDL_INIT_AUDIO)) {
            const char* current = SDL_GetCurrentAudioDriver();
            if (!current || options.driver != current) {
                Log::Error(Format("SDL audio is already running on driver \"{0}\"; \"{1}\" cannot be opened.",
                                  current ? current : "", options.driver));
                return false;
            }
        }
        // An override, so that an SDL_AUDIODRIVER set in the environment does not win over the caller.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.driver.c_str(), SDL_HINT_OVERRIDE);
    }
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Reset whether or not the start worked, so that the override does not reach later starts of
    // SDL audio.
    if (!options.driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        Log::Error(Format("SDL audio cannot start: {0}", SDL_GetError()));
        return false;
    }
    m_SubsystemStarted = true;

    SDL_AudioSpec want{};
    want.freq = options.frequency;
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::OutputChannels;
    want.samples = static_cast<uint16_t>(std::clamp(options.bufferFrames, 64, 8192));
    want.callback = &SdlAudioDevice::Callback;
    // SDL keeps the bare pointer, so the mixer must outlive the open device.
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // The rate and buffer size may differ from what was asked, but not the format or channel
    // count: SDL converts those, which lets Callback treat the stream as stereo floats.
    m_Device = SDL_OpenAudioDevice(options.device.empty() ? nullptr : options.device.c_str(), 0, &want, &have,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (m_Device == 0) {
        Log::Error(Format("SDL audio device \"{0}\" cannot be opened: {1}", options.device, SDL_GetError()));
        Close();
        return false;
    }
    m_SampleRate = have.freq;
    return true;
}

void SdlAudioDevice::Start() {
    if (m_Device) SDL_PauseAudioDevice(m_Device, 0);
}

// The device goes before the subsystem it runs on. SDL counts subsystem starts, so this gives back
// just the one Open made, and the reset fields make a second call do nothing.
void SdlAudioDevice::Close() {
    if (m_Device) SDL_CloseAudioDevice(m_Device);
    m_Device = 0;
    if (m_SubsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_SubsystemStarted = false;
}

void SdlAudioDevice::Callback(void* mixer, uint8_t* stream, int bytes) {
    // 8192 bytes, at 4 bytes a sample and 2 channels, are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * AudioMixer::OutputChannels);
    static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace Engine

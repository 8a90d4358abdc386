#pragma once

#include <cstdint>
#include <string>

namespace Engine {

class AudioMixer;

// An SDL audio device (stereo float) whose callback runs the mixer on SDL's audio thread.
class SdlAudioDevice {
public:
    struct Options {
        std::string driver;    // SDL audio driver ("disk", "pulseaudio"...); empty: SDL's choice
        std::string device;    // device name; empty: the default device (for "disk": the output file)
        int frequency = 48000; // asked for; the device may choose another
        int bufferFrames = 1024;
    };

    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the device paused. False, with a logged error, when SDL cannot.
    bool Open(const Options& options, AudioMixer& mixer);
    // Starts the callback; the mixer must already know SampleRate().
    void Start();
    // Stops the callback (waiting for one in progress) and closes the device.
    void Close();
    bool IsOpen() const { return m_Device != 0; }
    int SampleRate() const { return m_SampleRate; }

private:
    static void Callback(void* mixer, uint8_t* stream, int bytes);

    uint32_t m_Device = 0;
    int m_SampleRate = 0;
    bool m_SubsystemStarted = false;
};

} // namespace Engine

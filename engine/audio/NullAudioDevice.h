#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

class AudioMixer;

// The output of headless runs and tests: no sound card, the mixer is run on the main thread for exactly as
// many frames as the frame clock's unscaled time covers, so playback advances deterministically. It can
// keep what it mixed (capture) for tests.
class NullAudioDevice {
public:
    explicit NullAudioDevice(int sampleRate = 48000) : m_SampleRate(sampleRate) {}

    int SampleRate() const { return m_SampleRate; }
    // Mixes `seconds` of output (fractions of a frame carry over to the next call).
    void Advance(AudioMixer& mixer, double seconds);
    // Mixes exactly `frames` frames.
    void MixFrames(AudioMixer& mixer, int64_t frames);

    // While capturing, every mixed frame is appended to Captured() (interleaved stereo).
    void SetCapturing(bool capturing) { m_Capturing = capturing; }
    bool IsCapturing() const { return m_Capturing; }
    const std::vector<float>& Captured() const { return m_Captured; }
    void ClearCaptured() { m_Captured.clear(); }
    int64_t FramesMixed() const { return m_FramesMixed; }

private:
    int m_SampleRate;
    double m_Carry = 0;
    int64_t m_FramesMixed = 0;
    bool m_Capturing = false;
    std::vector<float> m_Captured;
    std::vector<float> m_Scratch;
};

} // namespace Engine

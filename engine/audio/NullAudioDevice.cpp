/*
 * Turns seconds into a whole number of frames and has the mixer fill them in blocks on the
 * caller's thread, carrying the leftover fraction from call to call.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void NullAudioDevice::Advance(AudioMixer& mixer, double seconds) {
    // Written this way round so that NaN is refused along with zero and negative times.
    if (!(seconds > 0)) return;
    // At 48 kHz, 1/144 s is 333.33 frames, so three calls mix 333, 333 and 334.
    const double exact = seconds * m_SampleRate + m_Carry;
    // The small allowance keeps 1/60 s at 48 kHz from alternating between 799 and 801 frames.
    const double whole = std::floor(exact + 1e-6);
    m_Carry = exact - whole;
    MixFrames(mixer, static_cast<int64_t>(whole));
}

void NullAudioDevice::MixFrames(AudioMixer& mixer, int64_t frames) {
    constexpr int Chunk = 1024;
    m_Scratch.resize(Chunk * AudioMixer::OutputChannels);
    while (frames > 0) {
        // 2500 frames run as 1024, 1024 and 452; each block overwrites the scratch buffer, so
        // capture copies it first.
        const int count = static_cast<int>(std::min<int64_t>(frames, Chunk));
        mixer.Mix(m_Scratch.data(), count);
        if (m_Capturing)
            m_Captured.insert(m_Captured.end(), m_Scratch.begin(),
                              m_Scratch.begin() + static_cast<std::ptrdiff_t>(count) * AudioMixer::OutputChannels);
        frames -= count;
        m_FramesMixed += count;
    }
}

} // namespace Engine

#pragma once

#include "engine/audio/AudioCommand.h"
#include "engine/audio/AudioCommandQueue.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace Engine {

// The software mixer. The main thread submits commands; the mixing side (the SDL audio callback, or the
// null device on the main thread) applies every queued command at the start of Mix and then sums the
// voices into a stereo float buffer. Voices resample by linear interpolation (pitch x clip rate / output
// rate), pan with a balance law (centre is full level on both channels), and the sum is scaled by the
// master gain and clamped to [-1, 1]. Mix takes no lock and allocates nothing.
//
// What the mixer reports back per voice slot, through atomics: the last command serial it applied, the
// playback position, and the last generation that ended there (after which it no longer reads that
// playback's samples).
class AudioMixer {
public:
    static constexpr int MaxVoices = 128;
    static constexpr int OutputChannels = 2;

    explicit AudioMixer(int outputRate = 48000, size_t commandCapacity = 4096);

    // --- main thread ------------------------------------------------------------------------------------
    // False when the queue is full; the caller keeps the command and submits it again later.
    bool Submit(const AudioCommand& command) { return m_Commands.Push(command); }
    uint32_t EndedGeneration(int slot) const { return m_Status[slot].ended.load(std::memory_order_acquire); }
    uint32_t AppliedSerial(int slot) const { return m_Status[slot].applied.load(std::memory_order_acquire); }
    double Position(int slot) const { return m_Status[slot].position.load(std::memory_order_relaxed); }

    // --- mixing side ------------------------------------------------------------------------------------
    // Overwrites `out` with `frames` interleaved stereo frames.
    void Mix(float* out, int frames);
    int OutputRate() const { return m_OutputRate; }

private:
    struct Voice {
        bool active = false;
        uint32_t generation = 0;
        const float* samples = nullptr;
        int64_t frames = 0;
        int channels = 1;
        int frequency = 0;
        // The position is base + steps x step: one rounding per frame instead of a growing sum, so a clip
        // ends on the output frame that length / step says.
        double base = 0;
        int64_t steps = 0;
        double step = 1;
        AudioVoiceParams params;

        double Position() const { return base + static_cast<double>(steps) * step; }
        void Rebase(double position) {
            base = position;
            steps = 0;
        }
    };
    struct Status {
        std::atomic<uint32_t> ended{0};
        std::atomic<uint32_t> applied{0};
        std::atomic<double> position{0};
    };

    void Apply(const AudioCommand& command);
    void End(int slot);
    double StepOf(const Voice& voice) const;
    // Adds the voice into `out`; returns false once a one-time voice has played to its end.
    bool MixVoice(Voice& voice, float* out, int frames) const;

    AudioCommandQueue m_Commands;
    std::array<Voice, MaxVoices> m_Voices{};
    std::array<Status, MaxVoices> m_Status{};
    int m_OutputRate;
    float m_Master = 1;
    bool m_Paused = false;
};

static_assert(std::atomic<double>::is_always_lock_free);

} // namespace Engine

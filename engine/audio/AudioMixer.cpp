/*
 * Turns queued commands into voice state and voice state into stereo samples. Mix first applies
 * each waiting command, then adds the active, unpaused voices into the buffer and scales the sum.
 * Voice data belongs to the mixing side alone; the main thread learns of progress through the
 * atomics in m_Status.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer::AudioMixer(int outputRate, size_t commandCapacity)
    : m_Commands(commandCapacity), m_OutputRate(outputRate) {}

// Clip frames to advance per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz output steps
// 0.91875.
double AudioMixer::StepOf(const Voice& voice) const {
    return static_cast<double>(voice.params.pitch) * voice.frequency / m_OutputRate;
}

void AudioMixer::Apply(const AudioCommand& c) {
    using Type = AudioCommand::Type;
    switch (c.type) {
        case Type::SetMaster:
            m_Master = c.value;
            return;
        case Type::SetPaused:
            m_Paused = c.flag;
            return;
        case Type::SetOutputRate:
            m_OutputRate = c.frequency;
            for (Voice& voice : m_Voices) {
                // Rebase comes before the new step, because Position multiplies all steps so far
                // by the current one and the voice would jump.
                voice.Rebase(voice.Position());
                voice.step = StepOf(voice);
            }
            return;
        default:
            break;
    }
    if (c.slot < 0 || c.slot >= MaxVoices) return;
    Voice& voice = m_Voices[c.slot];
    if (c.type == Type::Start) {
        if (voice.active) End(c.slot);
        voice = {true, c.generation, c.samples, c.frames, c.channels, c.frequency, c.position, 0, 1, c.params};
        voice.step = StepOf(voice);
        m_Status[c.slot].position.store(c.position, std::memory_order_relaxed);
    } else if (voice.active && voice.generation == c.generation) {
        if (c.type == Type::Update) {
            const double position = voice.Position();
            voice.params = c.params;
            if (const double step = StepOf(voice); step != voice.step) {
                voice.Rebase(position);
                voice.step = step;
            }
        }
        if (c.type == Type::Seek) {
            voice.Rebase(c.position);
            m_Status[c.slot].position.store(c.position, std::memory_order_relaxed);
        }
        if (c.type == Type::Stop) End(c.slot);
    }
    // Stored last with release, so a reader that sees this serial also sees the position written
    // above. Commands for an outdated generation are acknowledged too.
    m_Status[c.slot].applied.store(c.serial, std::memory_order_release);
}

void AudioMixer::End(int slot) {
    Voice& voice = m_Voices[slot];
    voice.active = false;
    voice.samples = nullptr;
    m_Status[slot].ended.store(voice.generation, std::memory_order_release);
}

bool AudioMixer::MixVoice(Voice& voice, float* out, int frames) const {
    const AudioVoiceParams& p = voice.params;
    // Panning only lowers the opposite side: pan 0.5 gives left half the gain and right all of it.
    const float left = p.gain * (p.pan > 0 ? 1 - p.pan : 1);
    const float right = p.gain * (p.pan < 0 ? 1 + p.pan : 1);
    const int64_t length = voice.frames;
    const double end = static_cast<double>(length);
    const float* s = voice.samples;
    const bool stereo = voice.channels == 2;
    // An empty clip ends at once, even when looping, before fmod could divide by zero.
    if (length == 0) return false;
    // Runs one check past the last output frame, so a clip ending exactly at the buffer's edge is
    // reported as ended in this call.
    for (int i = 0;; ++i) {
        double position = voice.Position();
        if (position >= end) {
            if (!p.loop) return false;
            // Keeps the overshoot: position 100.5 in a 100-frame clip continues at 0.5.
            voice.Rebase(std::fmod(position, end));
            position = voice.base;
        }
        if (i == frames) return true;
        const int64_t index = static_cast<int64_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(index));
        // The frame after the last is the first when looping, silence otherwise.
        const int64_t next = index + 1 < length ? index + 1 : (p.loop ? 0 : -1);
        float l, r;
        if (stereo) {
            const float l1 = next >= 0 ? s[next * 2] : 0.0f, r1 = next >= 0 ? s[next * 2 + 1] : 0.0f;
            l = s[index * 2] + (l1 - s[index * 2]) * t;
            r = s[index * 2 + 1] + (r1 - s[index * 2 + 1]) * t;
        } else {
            const float m1 = next >= 0 ? s[next] : 0.0f;
            l = r = s[index] + (m1 - s[index]) * t;
        }
        out[i * 2] += l * left;
        out[i * 2 + 1] += r * right;
        ++voice.steps;
    }
}

void AudioMixer::Mix(float* out, int frames) {
    AudioCommand command;
    // Commands are applied even when paused or asked for zero frames, which AudioSystem::Drain
    // relies on.
    while (m_Commands.Pop(command))
        Apply(command);
    std::fill(out, out + static_cast<size_t>(frames) * OutputChannels, 0.0f);
    if (m_Paused || frames <= 0) return;
    for (int slot = 0; slot < MaxVoices; ++slot) {
        Voice& voice = m_Voices[slot];
        if (!voice.active || voice.params.paused) continue;
        const bool playing = MixVoice(voice, out, frames);
        m_Status[slot].position.store(voice.Position(), std::memory_order_relaxed);
        if (!playing) End(slot);
    }
    const size_t count = static_cast<size_t>(frames) * OutputChannels;
    for (size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i] * m_Master, -1.0f, 1.0f);
}

} // namespace Engine

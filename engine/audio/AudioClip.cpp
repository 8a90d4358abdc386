/*
 * Turns WAV bytes into clips of interleaved float samples. LoadWav reads a file and hands its
 * bytes to FromWav, which checks the chunk sizes, lets SDL decode, converts each sample with
 * ReadSample and ends in Create. Create is the gate for the constructor: it throws on bad
 * arguments, while the WAV paths log the problem and return null.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace Engine {

namespace {

// One sample of SDL's decoded output, whatever its format, as a float in [-1, 1].
float ReadSample(const uint8_t* p, SDL_AudioFormat format) {
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    uint32_t raw = 0;
    for (int i = 0; i < bytes; ++i) {
        // Assembles the value independently of the host's byte order: the big-endian bytes 0x12
        // 0x34 get shifts 8 and 0 and give 0x1234.
        const int shift = SDL_AUDIO_ISBIGENDIAN(format) ? (bytes - 1 - i) * 8 : i * 8;
        raw |= static_cast<uint32_t>(p[i]) << shift;
    }
    if (SDL_AUDIO_ISFLOAT(format)) {
        float value;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    const int bits = bytes * 8;
    const double scale = static_cast<double>(uint64_t{1} << (bits - 1));
    // Unsigned samples are centred on half their range: for 8 bits the scale is 128, so 0 becomes
    // -1, 128 becomes 0 and 255 about 0.992.
    if (!SDL_AUDIO_ISSIGNED(format)) return static_cast<float>((static_cast<double>(raw) - scale) / scale);
    int64_t value = raw;
    // Sign-extends by hand: the 16-bit raw value 49152 has its top bit set, becomes 49152 - 65536
    // = -16384 and scales to -0.5. The 64-bit type leaves room for the same step on 32-bit
    // samples.
    if (raw & (uint32_t{1} << (bits - 1))) value -= int64_t{1} << bits;
    return static_cast<float>(static_cast<double>(value) / scale);
}

// Why a RIFF WAVE image cannot be read, or "" when every chunk lies within it. The decoder allocates what a chunk
// declares before it reads it, so a file of a few hundred bytes declaring gigabytes of samples would take that much
// memory. Other images are left for the decoder to refuse.
std::string ChunkPastTheEnd(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return {};
    // Starts behind the 12-byte RIFF header. The condition guarantees a whole 8-byte chunk header,
    // so `remaining` below cannot wrap around; fewer than 8 trailing bytes are ignored.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = static_cast<uint32_t>(bytes[at + 4]) | static_cast<uint32_t>(bytes[at + 5]) << 8 |
                              static_cast<uint32_t>(bytes[at + 6]) << 16 | static_cast<uint32_t>(bytes[at + 7]) << 24;
        const size_t remaining = bytes.size() - at - 8;
        if (size > remaining)
            return Format("its \"{0}\" chunk declares {1} bytes where {2} remain",
                          std::string(reinterpret_cast<const char*>(bytes.data() + at), 4), size, remaining);
        // Chunks are padded to an even length: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

} // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency)
    : m_Samples(static_cast<int64_t>(interleaved.size()) / channels), m_Channels(channels), m_Frequency(frequency) {
    m_Data = std::make_shared<const std::vector<float>>(std::move(interleaved));
    SetName(std::move(name));
}

Asset<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels, int frequency) {
    // This check has to precede the remainder below and the constructor's division, which would
    // both divide by zero for 0 channels.
    if (channels != 1 && channels != 2)
        throw ArgumentException(Format("An audio clip has 1 or 2 channels, not {0}.", channels));
    if (frequency < 1 || frequency > 384000)
        throw ArgumentException(Format("An audio clip's frequency must be 1..384000 Hz, not {0}.", frequency));
    if (interleaved.size() % static_cast<size_t>(channels) != 0)
        throw ArgumentException(
            Format("{0} sample values do not divide into {1} channels.", interleaved.size(), channels));
    return Asset<AudioClip>(new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

Asset<AudioClip> AudioClip::FromWav(std::span<const uint8_t> bytes, std::string name) {
    if (const std::string damage = ChunkPastTheEnd(bytes); !damage.empty()) {
        Log::Error(Format("Audio clip \"{0}\" is not a readable WAV file: {1}", name, damage));
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    uint8_t* buffer = nullptr;
    uint32_t length = 0;
    // The argument 1 makes SDL close the stream whether or not loading succeeds, so no path here
    // closes it.
    if (!stream || !SDL_LoadWAV_RW(stream, 1, &spec, &buffer, &length)) {
        Log::Error(Format("Audio clip \"{0}\" is not a readable WAV file: {1}", name, SDL_GetError()));
        return nullptr;
    }
    if (spec.channels != 1 && spec.channels != 2) {
        SDL_FreeWAV(buffer);
        Log::Error(Format("Audio clip \"{0}\" has {1} channels; only mono and stereo clips are supported.", name,
                          static_cast<int>(spec.channels)));
        return nullptr;
    }
    const size_t sampleBytes = SDL_AUDIO_BITSIZE(spec.format) / 8;
    const size_t frameBytes = sampleBytes * spec.channels;
    // The integer division drops an incomplete last frame: 1,003 bytes of 16-bit stereo, at 4
    // bytes a frame, give 250 frames and 500 values.
    std::vector<float> samples((length / frameBytes) * spec.channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = ReadSample(buffer + i * sampleBytes, spec.format);
    SDL_FreeWAV(buffer);
    // Channels and value count already fit by now, so what Create can still refuse is the file's
    // frequency.
    try {
        return Create(std::move(name), std::move(samples), spec.channels, spec.freq);
    } catch (const ArgumentException& e) {
        Log::Error(e.what());
        return nullptr;
    }
}

Asset<AudioClip> AudioClip::LoadWav(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error(Format("Audio clip file \"{0}\" cannot be opened.", path.string()));
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return FromWav(bytes, path.stem().string());
}

} // namespace Engine

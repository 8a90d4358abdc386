#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Decoded sound: interleaved float samples in [-1, 1], mono or stereo, at the clip's own frequency.
// The sample data is immutable and shared with the mixer, so a clip may be released while it plays.
class AudioClip : public Object {
public:
    // `interleaved` holds samples x channels values. Throws ArgumentException for channels other than 1 or 2,
    // a frequency outside 1..384000 or a value count that is not a multiple of the channel count.
    static Asset<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels, int frequency);
    // Decodes a WAV file image through SDL (PCM 8/16/24/32-bit, float, ADPCM, a-law, mu-law). Null, with a
    // logged error, when the bytes are not a readable mono or stereo WAV.
    static Asset<AudioClip> FromWav(std::span<const uint8_t> bytes, std::string name);
    // Reads and decodes a WAV file; the clip is named after the file's stem. Null, with a logged error, on failure.
    static Asset<AudioClip> LoadWav(const std::filesystem::path& path);

    // Length in seconds.
    float Length() const { return static_cast<float>(m_Samples) / static_cast<float>(m_Frequency); }
    // Sample frames per channel.
    int64_t Samples() const { return m_Samples; }
    int Frequency() const { return m_Frequency; }
    int Channels() const { return m_Channels; }
    const std::shared_ptr<const std::vector<float>>& Data() const { return m_Data; }

private:
    AudioClip(std::string name, std::vector<float> interleaved, int channels, int frequency);

    std::shared_ptr<const std::vector<float>> m_Data;
    int64_t m_Samples = 0;
    int m_Channels = 1;
    int m_Frequency = 44100;
};

} // namespace Engine

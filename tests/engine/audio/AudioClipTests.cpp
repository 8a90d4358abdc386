/*
 * Builds WAV images byte by byte and checks that they decode to float samples with the right
 * channel count, rate and length. Encode and EncodeFloats turn sample values into bytes, Wav puts
 * a header before them, and Put writes the little-endian numbers for all three. The remaining
 * tests cover files and refused input: unreadable WAV data gives null and an error in the log,
 * whereas bad arguments to Create throw.
 */
#include "EngineTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Exceptions.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

using Engine::AudioClip;
using Engine::LogType;

namespace {

class AudioClipTest : public Support::EngineTest {};

// Writes the lowest `bytes` bytes of the value, least significant first: 44100 (0xAC44) in two
// bytes becomes 44 AC. Higher bytes are dropped.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// A WAV image: format tag 1 (integer PCM) or 3 (float), samples already encoded little-endian.
std::vector<uint8_t> Wav(int formatTag, int channels, int frequency, int bits, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    auto text = [&](const char* s) {
        // Chunk tags are exactly four characters long, which is why "fmt " needs its trailing
        // space.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(s[i]));
    };
    text("RIFF");
    // 36 is the four bytes of "WAVE", the 24 of the format chunk and the 8 that open the data
    // chunk; the RIFF tag and this size are not counted.
    Put(out, static_cast<uint32_t>(36 + data.size()), 4);
    text("WAVE");
    text("fmt ");
    Put(out, 16, 4);
    Put(out, static_cast<uint32_t>(formatTag), 2);
    Put(out, static_cast<uint32_t>(channels), 2);
    Put(out, static_cast<uint32_t>(frequency), 4);
    // Bytes per second, then bytes per frame: 16-bit stereo at 44100 Hz gives 176400 and 4.
    Put(out, static_cast<uint32_t>(frequency * channels * bits / 8), 4);
    Put(out, static_cast<uint32_t>(channels * bits / 8), 2);
    Put(out, static_cast<uint32_t>(bits), 2);
    text("data");
    Put(out, static_cast<uint32_t>(data.size()), 4);
    for (uint8_t byte : data)
        out.push_back(byte);
    return out;
}

std::vector<uint8_t> Encode(const std::vector<int64_t>& values, int bytes) {
    std::vector<uint8_t> out;
    for (int64_t v : values)
        Put(out, static_cast<uint32_t>(v), bytes);
    return out;
}

std::vector<uint8_t> EncodeFloats(const std::vector<float>& values) {
    std::vector<uint8_t> out;
    for (float v : values) {
        uint32_t bits;
        // Copies the bit pattern; a cast would convert the number instead.
        std::memcpy(&bits, &v, 4);
        Put(out, bits, 4);
    }
    return out;
}

TEST_F(AudioClipTest, DecodesWavSampleFormats) {
    struct Case {
        const char* name;
        std::vector<uint8_t> wav;
        int channels;
        int frequency;
        std::vector<float> expected;
    };
    // Integer samples are divided by half their range, so 16384 / 32768 gives 0.5. 8-bit data is
    // unsigned around 128: 192 gives (192 - 128) / 128 = 0.5 and 0 gives -1.
    const Case cases[] = {
        {"8-bit unsigned", Wav(1, 1, 8000, 8, {128, 192, 0, 64}), 1, 8000, {0, 0.5f, -1, -0.5f}},
        {"16-bit", Wav(1, 1, 22050, 16, Encode({0, 16384, -32768, -8192}, 2)), 1, 22050, {0, 0.5f, -1, -0.25f}},
        {"24-bit", Wav(1, 1, 44100, 24, Encode({0x400000, -0x800000, 0x200000}, 3)), 1, 44100, {0.5f, -1, 0.25f}},
        {"32-bit", Wav(1, 1, 48000, 32, Encode({0x40000000, -0x40000000}, 4)), 1, 48000, {0.5f, -0.5f}},
        {"float", Wav(3, 1, 48000, 32, EncodeFloats({0.125f, -0.75f, 1})), 1, 48000, {0.125f, -0.75f, 1}},
        {"stereo 16-bit", Wav(1, 2, 44100, 16, Encode({16384, -16384, 8192, 0}, 2)), 2, 44100, {0.5f, -0.5f, 0.25f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::FromWav(c.wav, "clip");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        // Samples counts per channel while Data holds all channels interleaved: the stereo case
        // has four values and two samples.
        EXPECT_EQ(clip->Samples(), static_cast<int64_t>(c.expected.size()) / c.channels);
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(clip->Samples()) / static_cast<float>(c.frequency));
        ASSERT_EQ(clip->Data()->size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR((*clip->Data())[i], c.expected[i], 1e-6f) << "sample " << i;
    }
    EXPECT_EQ(CountLogs(LogType::Error), 0u);
}

TEST_F(AudioClipTest, UnreadableWavGivesNullAndAnError) {
    std::vector<uint8_t> truncated = Wav(1, 1, 8000, 16, Encode({1, 2, 3}, 2));
    // Twenty bytes end just after the format chunk's size field, so none of the format itself is
    // left.
    truncated.resize(20);
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"not a WAV", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
        {"truncated header", truncated},
        {"three channels", Wav(1, 3, 8000, 16, Encode({1, 2, 3}, 2))},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Cleared for each case, so the single error counted below belongs to this one.
        ClearLogs();
        EXPECT_EQ(AudioClip::FromWav(bytes, name), nullptr);
        EXPECT_EQ(CountLogs(LogType::Error, name), 1u);
    }

    // Found by fuzzing: 191 bytes whose data chunk declares 3 GB, which the decoder would have allocated.
    std::ifstream file(AERIVO_TEST_FIXTURES "/fuzz/DataChunkPastTheEnd.wav", std::ios::binary);
    const std::vector<uint8_t> damaged((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A fixture that failed to open would give an empty vector, which is refused as well; the size
    // check keeps that from passing as success.
    ASSERT_EQ(damaged.size(), 191u);
    ClearLogs();
    EXPECT_EQ(AudioClip::FromWav(damaged, "damaged"), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error, "\"data\" chunk declares 3019907272 bytes where 147 remain"), 1u);
}

TEST_F(AudioClipTest, LoadsAWavFileNamedAfterIt) {
    const auto path = DataDir() / "beep.wav";
    const std::vector<uint8_t> bytes = Wav(1, 1, 16000, 16, Encode({100, 200, 300, 400}, 2));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    auto clip = AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->Samples(), 4);
    EXPECT_EQ(AudioClip::LoadWav(DataDir() / "missing.wav"), nullptr);
    EXPECT_EQ(CountLogs(LogType::Error, "missing.wav"), 1u);
}

TEST_F(AudioClipTest, CreateChecksItsArguments) {
    // 88200 interleaved values in two channels are 44100 samples, one second at this rate.
    auto clip = AudioClip::Create("tone", std::vector<float>(44100 * 2, 0.1f), 2, 44100);
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Samples(), 44100);
    EXPECT_FLOAT_EQ(clip->Length(), 1);
    struct Case {
        const char* name;
        size_t values;
        int channels;
        int frequency;
    };
    // The value count fits the channel count where it can, such as six values for three channels,
    // so that only the named argument is wrong.
    const Case cases[] = {
        {"no channels", 4, 0, 44100},     {"three channels", 6, 3, 44100},   {"zero frequency", 4, 1, 0},
        {"huge frequency", 4, 1, 400000}, {"odd stereo count", 5, 2, 44100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(AudioClip::Create("bad", std::vector<float>(c.values), c.channels, c.frequency),
                     Engine::ArgumentException);
    }
}

} // namespace

/*
 * Writes one good and one malformed WAV file into an asset root, each with a meta file that gives
 * its guid, and loads both by guid through the asset database. The good one must come back as a
 * clip with the name and format of its file, the other as null with an error that names its asset
 * path.
 */
#include "EngineTest.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/AssetDatabase.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class AudioClipLoaderTest : public Support::EngineTest {};

// A 16-bit mono PCM file of `frames` samples at 8 kHz.
std::string Wav(int frames) {
    std::string bytes;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i)
            bytes.push_back(static_cast<char>(v >> (8 * i)));
    };
    bytes += "RIFF";
    // The RIFF size leaves out its own eight bytes: 36 bytes of headers plus two per sample, so
    // 800 samples give 1636.
    u32(36 + 2 * static_cast<uint32_t>(frames));
    bytes += "WAVEfmt ";
    u32(16);
    // Format tag 1 is integer PCM; the next 1 is the channel count.
    u16(1);
    u16(1);
    u32(8000);
    // Bytes per second: 8000 samples of two bytes.
    u32(16000);
    u16(2);
    u16(16);
    bytes += "data";
    u32(2 * static_cast<uint32_t>(frames));
    for (int i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(i % 2 ? 8000 : -8000));
    return bytes;
}

TEST_F(AudioClipLoaderTest, WavFilesLoadAsClipsAndBadOnesAreRefused) {
    const std::filesystem::path root = DataDir() / "assets";
    std::filesystem::create_directories(root);
    std::ofstream(root / "Beep.wav", std::ios::binary) << Wav(800);
    std::ofstream(root / "Beep.wav.meta") << R"({"guid": "50000000000000000000000000000001"})";
    // The RIFF tag is right, so the refusal has to come from what follows it.
    std::ofstream(root / "Broken.wav", std::ios::binary) << "RIFF nonsense";
    std::ofstream(root / "Broken.wav.meta") << R"({"guid": "50000000000000000000000000000002"})";
    Engine::AssetDatabase::SetRoot(root.string());

    auto clip = Engine::AssetDatabase::LoadAsset<Engine::AudioClip>("50000000000000000000000000000001");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Beep");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 8000);
    EXPECT_EQ(clip->Samples(), 800);
    // 800 samples at 8000 Hz last 0.1 s.
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-6f);

    EXPECT_EQ(Engine::AssetDatabase::LoadAsset<Engine::AudioClip>("50000000000000000000000000000002"), nullptr);
    EXPECT_GE(CountLogs(Engine::LogType::Error, "Assets/Broken.wav"), 1u);
}

} // namespace

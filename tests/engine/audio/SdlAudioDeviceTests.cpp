/*
 * Checks the audio system's SDL output against its null device. One test plays a tone through
 * SDL's disk driver, reads the raw file back and compares it with the same source rendered on
 * demand; the other asks for a driver that does not exist and checks that a clip still plays to
 * its end. Both use the shared AudioSystem, so the order of switching devices, playing and
 * rendering matters.
 */
#include "AudioTestClips.h"
#include "EngineTest.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

using Engine::AudioSource;
using Engine::AudioSystem;
using Engine::GameObject;

namespace {

class SdlAudioDeviceTest : public Support::EngineTest {};

// Gives an index into the interleaved samples, not a frame number, and the size of the vector when
// everything is silent.
size_t FirstSound(const std::vector<float>& samples) {
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i] != 0) return i;
    return samples.size();
}

// The SDL path, on SDL's disk driver (which writes what the callback mixed to a file, in real time), mixes the
// same samples as the null device: the callback runs the same mixer, only on SDL's thread.
TEST_F(SdlAudioDeviceTest, DiskDriverOutputMatchesTheNullDeviceMix) {
    const auto file = DataDir() / "disk-audio.raw";
    AudioSystem& audio = AudioSystem::Get();
    ASSERT_TRUE(audio.UseSdlDevice({"disk", file.string(), 48000, 512}));
    ASSERT_TRUE(audio.IsUsingSdlDevice());
    EXPECT_EQ(audio.SampleRate(), 48000);
    // While SDL pulls the mix, Render hands out nothing, so the expected samples can be rendered
    // only after the switch to the null device.
    EXPECT_EQ(audio.Render(10).size(), 0u);

    // A 22.05 kHz tone, resampled at pitch 1.25, panned, at reduced source and master volume.
    auto clip = AudioTest::Tone(0.2f, 330, 22050);
    auto* source = GameObject::Create("tone")->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    source->SetPitch(1.25f);
    source->SetPanStereo(0.3f);
    source->SetVolume(0.8f);
    Engine::AudioListener::SetVolume(0.9f);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    // At pitch 1.25 the clip lasts 0.2 / 1.25 = 0.16 seconds; the deadline merely keeps a stalled
    // callback from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (source->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_FALSE(source->IsPlaying()) << "the SDL callback never finished the clip";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    audio.UseNullDevice();
    EXPECT_FALSE(audio.IsUsingSdlDevice());

    std::vector<float> written;
    {
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << "no disk audio output at " << file;
        float value;
        while (in.read(reinterpret_cast<char*>(&value), sizeof value))
            written.push_back(value);
    }

    // 0.16 seconds at 48000 Hz is 7680 frames; the 16 extra frames bring the end of the clip into
    // the comparison.
    const int frames = static_cast<int>(std::ceil(0.2 / 1.25 * 48000)) + 16;
    source->Play();
    const std::vector<float> expected = audio.Render(frames);

    // The file may begin with silence mixed before Play, so both streams are lined up at their
    // first sound. The tone is a cosine, which starts at 0.6 and not at zero, so its first sample
    // already counts as sound.
    const size_t start = FirstSound(written);
    ASSERT_LT(start, written.size()) << "the disk output is silent";
    // An odd start would mean that left and right are shifted against each other.
    ASSERT_EQ(start % 2, 0u);
    ASSERT_EQ(FirstSound(expected), 0u);
    ASSERT_GE(written.size() - start, expected.size());
    float worst = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        worst = std::max(worst, std::abs(written[start + i] - expected[i]));
    EXPECT_LT(worst, 1e-5f);
    for (size_t i = start + expected.size(); i < written.size(); ++i)
        ASSERT_EQ(written[i], 0) << "sound after the clip ended, at value " << i;
}

TEST_F(SdlAudioDeviceTest, AnUnknownDriverFallsBackToTheNullDevice) {
    AudioSystem& audio = AudioSystem::Get();
    EXPECT_FALSE(audio.UseSdlDevice({"no-such-driver", "", 48000, 512}));
    EXPECT_FALSE(audio.IsUsingSdlDevice());
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "SDL audio"), 1u);
    auto* source = GameObject::Create("tone")->AddComponent<AudioSource>();
    source->SetClip(AudioTest::Constant(0.1f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // No real time is waited for here: the null device gets through the 0.1 second clip as the
    // engine is stepped.
    Step(6);
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace

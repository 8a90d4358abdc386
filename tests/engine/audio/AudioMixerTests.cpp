/*
 * Drives the mixer without a device or a source: commands are submitted, Mix renders a few frames
 * into a buffer, and the samples are compared with values worked out by hand. Start and ForVoice
 * build the commands, and Left keeps one side of the interleaved stereo output. A voice is
 * addressed by slot and generation, and a serial tells which command was applied last. Every Mix
 * moves the playing voices on, so the order of the calls is part of what each test expects.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::AudioCommand;
using Engine::AudioMixer;
using Engine::AudioVoiceParams;
using Type = AudioCommand::Type;

struct Clip {
    std::vector<float> samples;
    int channels = 1;
    int frequency = 48000;
};

AudioCommand Start(int slot, uint32_t generation, const Clip& clip, AudioVoiceParams params = {}, double position = 0) {
    AudioCommand c;
    c.type = Type::Start;
    c.slot = slot;
    c.generation = generation;
    c.serial = generation;
    // The command points into the clip's own vector, so the clip has to outlive every Mix that
    // plays it.
    c.samples = clip.samples.data();
    c.frames = static_cast<int64_t>(clip.samples.size()) / clip.channels;
    c.channels = clip.channels;
    c.frequency = clip.frequency;
    c.position = position;
    c.params = params;
    return c;
}

AudioCommand ForVoice(Type type, int slot, uint32_t generation, uint32_t serial) {
    AudioCommand c;
    c.type = type;
    c.slot = slot;
    c.generation = generation;
    c.serial = serial;
    return c;
}

std::vector<float> Left(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (int i = 0; i < frames; ++i)
        left.push_back(out[static_cast<size_t>(i) * 2]);
    return left;
}

void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "frame " << i;
}

// Resampling: pitch and the clip's own rate both set the step; in-between frames interpolate linearly, and
// the frame past the end is silence for a one-time voice and the first frame for a looping one.
TEST(AudioMixer, ResamplesByLinearInterpolation) {
    struct Case {
        const char* name;
        int clipRate;
        float pitch;
        bool loop;
        std::vector<float> expected;
    };
    // At pitch 1.5 the read positions are 0, 1.5, 3 and 4.5: the second lies halfway between 1 and
    // 0 and gives 0.5, the third hits -1, and the last is past the end. At pitch 0.5, position 3.5
    // mixes -1 with the silence after the end into -0.5.
    const Case cases[] = {
        {"pitch 1", 48000, 1.0f, false, {0, 1, 0, -1, 0, 0}},
        {"pitch 0.5", 48000, 0.5f, false, {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f, 0, 0}},
        {"half-rate clip", 24000, 1.0f, false, {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f, 0, 0}},
        {"pitch 2", 48000, 2.0f, false, {0, 0, 0, 0}},
        {"pitch 1.5", 48000, 1.5f, false, {0, 0.5f, -1, 0}},
        {"looping pitch 0.5", 48000, 0.5f, true, {0, 0.5f, 1, 0.5f, 0, -0.5f, -1, -0.5f, 0, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioMixer mixer(48000);
        Clip clip{{0, 1, 0, -1}, 1, c.clipRate};
        ASSERT_TRUE(mixer.Submit(Start(0, 1, clip, {1, c.pitch, 0, c.loop, false})));
        ExpectNear(Left(mixer, static_cast<int>(c.expected.size())), c.expected);
        // Stays 0 while the voice plays and takes the voice's generation once it has ended, which
        // is why the generations here begin at 1.
        EXPECT_EQ(mixer.EndedGeneration(0), c.loop ? 0u : 1u);
    }
}

TEST(AudioMixer, PanBalancesChannelsAndStereoClipsKeepTheirSides) {
    struct Case {
        float pan;
        int channels;
        float left, right;
    };
    // Pan lowers only the side it moves away from: at 0.5 the left is scaled by 1 - 0.5, so 0.5
    // becomes 0.25 while the right keeps its level.
    const Case cases[] = {
        {0, 1, 0.5f, 0.5f},        {-1, 1, 0.5f, 0},     {1, 1, 0, 0.5f},          {0.5f, 1, 0.25f, 0.5f},
        {-0.25f, 1, 0.5f, 0.375f}, {0, 2, 0.5f, -0.25f}, {0.5f, 2, 0.25f, -0.25f}, {-1, 2, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << ", channels " << c.channels);
        AudioMixer mixer(48000);
        Clip clip{c.channels == 1 ? std::vector<float>(8, 0.5f) : std::vector<float>{0.5f, -0.25f, 0.5f, -0.25f},
                  c.channels};
        mixer.Submit(Start(0, 1, clip, {1, 1, c.pan, false, false}));
        float out[4];
        mixer.Mix(out, 2);
        // Compares the second frame, so a stereo clip must also be read on by whole frames.
        EXPECT_FLOAT_EQ(out[2], c.left);
        EXPECT_FLOAT_EQ(out[3], c.right);
    }
}

// Voices add up in float; only the final, master-scaled sum is clamped, so loud voices cannot wrap around.
TEST(AudioMixer, SumsVoicesScalesByMasterAndClampsTheResult) {
    AudioMixer mixer(48000);
    Clip up{std::vector<float>(16, 0.5f)};
    Clip down{std::vector<float>(16, -0.9f)};
    mixer.Submit(Start(0, 1, up));
    mixer.Submit(Start(1, 1, up, {0.5f, 1, 0, false, false}));
    // 0.5 at full volume plus 0.5 at half volume.
    ExpectNear(Left(mixer, 2), {0.75f, 0.75f});
    mixer.Submit(Start(2, 1, up));
    ExpectNear(Left(mixer, 2), {1.0f, 1.0f}); // 1.25 clamped
    AudioCommand master;
    master.type = Type::SetMaster;
    master.value = 0.5f;
    mixer.Submit(master);
    // Half of the unclamped 1.25; clamping before the master volume would give 0.5.
    ExpectNear(Left(mixer, 2), {0.625f, 0.625f});
    for (int slot : {0, 1, 2})
        mixer.Submit(ForVoice(Type::Stop, slot, 1, 2));
    mixer.Submit(Start(3, 1, down));
    mixer.Submit(Start(4, 1, down));
    master.value = 1;
    mixer.Submit(master);
    // Two voices at -0.9 sum to -1.8, which checks the lower limit.
    ExpectNear(Left(mixer, 2), {-1.0f, -1.0f});
}

TEST(AudioMixer, CommandsForAnEndedGenerationAreIgnoredButAcknowledged) {
    AudioMixer mixer(48000);
    Clip clip{std::vector<float>(64, 0.25f)};
    mixer.Submit(Start(5, 2, clip));
    mixer.Submit(ForVoice(Type::Stop, 5, 1, 3)); // an older playback on the same slot
    AudioCommand seek = ForVoice(Type::Seek, 5, 2, 4);
    seek.position = 60;
    mixer.Submit(seek);
    ExpectNear(Left(mixer, 2), {0.25f, 0.25f});
    EXPECT_EQ(mixer.AppliedSerial(5), 4u);
    // The seek went to 60 and two frames have been mixed since. The stop for generation 1 had no
    // effect on generation 2.
    EXPECT_DOUBLE_EQ(mixer.Position(5), 62);
    EXPECT_EQ(mixer.EndedGeneration(5), 0u);
    // Of the 64 frames only 62 and 63 are left, so the third output frame is silent and the voice
    // ends.
    ExpectNear(Left(mixer, 3), {0.25f, 0.25f, 0});
    EXPECT_EQ(mixer.EndedGeneration(5), 2u);
}

TEST(AudioMixer, PausedVoicesAndAPausedMixerHoldTheirPlace) {
    AudioMixer mixer(48000);
    Clip clip{{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}};
    mixer.Submit(Start(0, 1, clip));
    ExpectNear(Left(mixer, 2), {0.1f, 0.2f});
    AudioCommand pause = ForVoice(Type::Update, 0, 1, 2);
    // An update carries a whole set of parameters. The others keep the defaults the voice was
    // started with, so only the pause changes.
    pause.params.paused = true;
    mixer.Submit(pause);
    ExpectNear(Left(mixer, 2), {0, 0});
    pause.params.paused = false;
    mixer.Submit(pause);
    AudioCommand global;
    global.type = Type::SetPaused;
    global.flag = true;
    mixer.Submit(global);
    // The voice itself is running again here, so this silence comes from the mixer's own pause.
    ExpectNear(Left(mixer, 2), {0, 0});
    global.flag = false;
    mixer.Submit(global);
    // The four silent frames consumed nothing: playback goes on with the third sample.
    ExpectNear(Left(mixer, 2), {0.3f, 0.4f});
}

} // namespace

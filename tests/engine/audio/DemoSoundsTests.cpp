/*
 * Loads the demo sounds from the build's output and holds each one to its row in a table: mono, an
 * exact frequency, a length range, a peak that is neither faint nor clipped and, for loops, a
 * smooth join from end to start. The folder is found from the running executable, so the working
 * directory does not matter, but the sounds must have been built first.
 */
#include "EngineTest.h"

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <filesystem>

using Engine::AudioClip;

namespace {

// The build writes the demo sounds to <build>/generated/sounds; test executables live in <build>/tests.
std::filesystem::path SoundsDir() {
    // The link resolves to <build>/tests/<executable>; the first parent_path drops the file name
    // and the second drops the tests folder. It exists on Linux only, and canonical throws if it
    // cannot be resolved.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "generated" / "sounds";
}

class DemoSoundsTest : public Support::EngineTest {};

TEST_F(DemoSoundsTest, EverySoundLoadsAtAUsefulLevelAndLoopsWrapCleanly) {
    struct Case {
        const char* name;
        int frequency;
        float minSeconds, maxSeconds;
        bool loops;
    };
    // The music rows give 8 for both bounds, so their length must be exactly 8 seconds.
    const Case cases[] = {
        {"click", 44100, 0.02f, 0.1f, false},
        {"chime", 44100, 0.5f, 2, false},
        {"chirp_up", 44100, 0.1f, 0.5f, false},
        {"chirp_down", 44100, 0.1f, 0.5f, false},
        {"pop", 44100, 0.02f, 0.2f, false},
        {"splat", 44100, 0.1f, 0.5f, false},
        {"whoosh", 44100, 0.2f, 1, false},
        {"whirr", 44100, 0.5f, 2, true},
        {"engine", 44100, 0.5f, 2, true},
        {"music_title", 22050, 8, 8, true},
        {"music_ground", 22050, 8, 8, true},
        {"music_flight", 22050, 8, 8, true},
        {"music_space", 22050, 8, 8, true},
        {"hangar_open", 44100, 0.5f, 1.5f, false},
        {"carousel_loop", 44100, 0.5f, 2, true},
        {"carousel_selected", 44100, 0.2f, 1, false},
        {"carousel_release", 44100, 0.02f, 0.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clip = AudioClip::LoadWav(SoundsDir() / (std::string(c.name) + ".wav"));
        ASSERT_TRUE(clip) << "build the demo_sounds target first";
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), c.frequency);
        EXPECT_GE(clip->Length(), c.minSeconds);
        EXPECT_LE(clip->Length(), c.maxSeconds);
        const std::vector<float>& s = *clip->Data();
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 0.999f) << "clipped";
        // The end and the start must join: the step across the wrap is no larger than the biggest step inside.
        float largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        // The limit comes from the clip itself: if its biggest inner step is 0.2, the wrap may
        // jump by 0.2 too. One-shot sounds never wrap, so they are exempt.
        if (c.loops) {
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        }
    }
}

} // namespace

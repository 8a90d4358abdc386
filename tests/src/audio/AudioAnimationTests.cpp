/*
 * Exercises the lookup of sound cues by frame, the limits on frame count and frame rate, and
 * loading the same data from a settings file. Small helpers build cues and reduce lookup results
 * to their GUIDs, so that expected results read as plain lists. Cues stay stored even when their
 * frame lies outside the animation, and the frame count decides at lookup time which of them can
 * be found.
 */
#include "EngineTest.h"

#include "src/audio/AudioAnimation.h"

#include "engine/data/AssetDatabase.h"

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <vector>

using PelkAudio::AudioAnimation;
using PelkAudio::AudioAnimationElement;
using testing::ElementsAre;

namespace {

class AudioAnimationTest : public Support::EngineTest {
protected:
    static AudioAnimationElement Cue(int frame, const std::string& guid) {
        AudioAnimationElement cue;
        cue.FrameIndex = frame;
        cue.GUID = guid;
        return cue;
    }
    static std::vector<std::string> Guids(const std::vector<AudioAnimationElement>& cues) {
        std::vector<std::string> guids;
        for (const auto& cue : cues)
            guids.push_back(cue.GUID);
        return guids;
    }
};

TEST_F(AudioAnimationTest, ElementsAtReturnsTheCuesOfAFrameInOrder) {
    AudioAnimation animation;
    animation.SetFrameCount(10);
    // Frames are deliberately unsorted, and the two cues on frame 3 are kept apart by the one on
    // frame 12, so "b" before "c" shows that list order is kept within a frame.
    animation.SetElements({Cue(3, "b"), Cue(0, "a"), Cue(12, "late"), Cue(3, "c"), Cue(-1, "early"), Cue(9, "end")});
    struct Case {
        int frame;
        std::vector<std::string> guids;
    };
    // With ten frames the valid indexes are 0 to 9. Frame 9 still finds its cue, while 12 and -1
    // give nothing although cues with those frames are stored.
    const Case cases[] = {{0, {"a"}}, {3, {"b", "c"}}, {5, {}}, {9, {"end"}}, {10, {}}, {12, {}}, {-1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(Guids(animation.ElementsAt(c.frame)), c.guids);
    }

    // Each call hands out its own copy.
    auto copy = animation.ElementsAt(3);
    copy.clear();
    EXPECT_EQ(animation.ElementsAt(3).size(), 2u);

    // New cues, or a longer animation, are seen by the next lookup.
    animation.SetFrameCount(20);
    // The cue on frame 12 was set while the count was 10. Finding it now, without setting the cues
    // again, shows that it was hidden and not dropped.
    EXPECT_THAT(Guids(animation.ElementsAt(12)), ElementsAre("late"));
    animation.SetElements({Cue(5, "new")});
    EXPECT_THAT(Guids(animation.ElementsAt(5)), ElementsAre("new"));
    EXPECT_TRUE(animation.ElementsAt(3).empty());
    animation.SetElements({});
    EXPECT_TRUE(animation.ElementsAt(0).empty());
}

TEST_F(AudioAnimationTest, FrameCountAndRateAreClamped) {
    struct Case {
        int value;
        int frameCount;
        int framesPerSecond;
    };
    // One value feeds both setters: 120 stays 120 as a frame count but becomes 60 as a rate, while
    // 0 and -4 become 1 for both.
    const Case cases[] = {{0, 1, 1}, {-4, 1, 1}, {7, 7, 7}, {60, 60, 60}, {120, 120, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        AudioAnimation animation;
        animation.SetFrameCount(c.value);
        animation.SetFramesPerSecond(c.value);
        EXPECT_EQ(animation.FrameCount(), c.frameCount);
        EXPECT_EQ(animation.FramesPerSecond(), c.framesPerSecond);
    }
}

// A settings file: cue fields take their authoring defaults, and out-of-range values are clamped on load.
TEST_F(AudioAnimationTest, LoadsFromASettingsFile) {
    const auto root = DataDir() / "assets";
    std::filesystem::create_directories(root);
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before the database reads it.
    std::ofstream(root / "Honk.settings") << R"({
        "guid": "0a0d10a0000000000000000000000001",
        "type": "PelkAudio.AudioAnimation",
        "fields": {
            "m_FrameCount": 4,
            "m_FramesPerSecond": 240,
            "m_Elements": [{ "FrameIndex": 2, "GUID": "honk", "IsLoop": true }, { "FrameIndex": 7 }]
        }
    })";
    Engine::AssetDatabase::SetRoot(root.string());
    auto animation = Engine::AssetDatabase::LoadAssetAtPath<AudioAnimation>("Assets/Honk.settings");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
    EXPECT_EQ(animation->FrameCount(), 4);
    EXPECT_EQ(animation->FramesPerSecond(), 60);
    const auto cues = animation->ElementsAt(2);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].GUID, "honk");
    EXPECT_TRUE(cues[0].IsLoop);
    EXPECT_FLOAT_EQ(cues[0].Pitch, 1);
    EXPECT_FLOAT_EQ(cues[0].Volume, 1);
    EXPECT_EQ(cues[0].AudioClip, nullptr);
    // The cue on frame 7 lies past the four frames, yet the full list still holds it.
    EXPECT_EQ(animation->Elements().size(), 2u);
}

} // namespace

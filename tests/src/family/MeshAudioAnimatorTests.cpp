/*
 * Checks that the apps' mesh audio animators sound the cues of a track as the mesh animation
 * reaches their frames. The parameterised tests run each registered copy through the common base:
 * Add creates it by name and puts the tracks in, rig.animator plays, and Sounding lists the clips
 * heard under the object. On a play the animator picks a track through RandomIndex(), a chooser
 * sized when it is first used, so the tracks have to be in place before that. Two further tests
 * cover a chooser made too early and the player with one fixed track.
 */
#include "EngineTest.h"
#include "MeshTestSupport.h"

#include "src/audio/AudioAnimation.h"
#include "src/audio/AudioPlayer.h"
#include "src/family/corbish/MeshAudioAnimator.h"
#include "src/family/dulvane/MeshAudioAnimator.h"
#include "src/family/elspin/MeshAudioAnimator.h"
#include "src/family/fotta/MeshAudioAnimator.h"
#include "src/family/gumbry/MeshAudioAnimator.h"
#include "src/family/marrowen/MeshAudioAnimator.h"
#include "src/family/quastle/MeshAudioAnimator.h"
#include "src/family/ruxmoor/MeshAudioAnimator.h"
#include "src/family/zubrel/MeshAnimatorAudioPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

using Engine::Asset;
using Engine::GameObject;
using Family::MeshAudioAnimatorBase;
using PelkAudio::AudioAnimation;
using PelkAudio::AudioAnimationElement;
using Strings = std::vector<std::string>;

namespace {

// Every app's copy of the animator, by its registered name.
const char* const kMembers[] = {
    "Branding.Marrowen.MeshAudio.MeshAudioAnimator",
    "Branding.Corbish.MeshAudioAnimator",
    "Branding.Ruxmoor.MeshAudioAnimator",
    "Branding.Elspin.MeshAudioAnimator",
    "Branding.Fotta.MeshAudioAnimator",
    "Dulvane.MeshAudio.MeshAudioAnimator",
    "Quastle.MeshAudioAnimator",
    "Gumbry.MeshAudio.MeshAudioAnimator",
};

class MeshAudioAnimatorTest : public Support::EngineTest, public testing::WithParamInterface<const char*> {
protected:
    // A track of one cue per frame 0..frames-1, the clip named "<name>f<frame>"; the cue of `loopFrame` loops.
    static Asset<AudioAnimation> Track(const std::string& name, int frames = 10, int loopFrame = -1) {
        auto track = std::make_shared<AudioAnimation>();
        track->SetName(name);
        track->SetFrameCount(frames);
        std::vector<AudioAnimationElement> cues;
        for (int f = 0; f < frames; ++f) {
            AudioAnimationElement cue;
            // One second of sound: 48000 samples at 48000 per second. That outlasts the 0.1 s
            // frame stepped below, even at pitch 1.5, so an earlier cue is still heard beside the
            // next one.
            cue.m_AudioClip =
                Engine::AudioClip::Create(name + "f" + std::to_string(f), std::vector<float>(48000, 0.1f), 1, 48000);
            cue.m_FrameIndex = f;
            // The default loopFrame of -1 matches no frame, so no cue loops.
            cue.m_IsLoop = f == loopFrame;
            cue.m_Pitch = 1.5f;
            cue.m_Volume = 0.5f;
            cues.push_back(cue);
        }
        track->SetElements(cues);
        return track;
    }

    // The member named by the test parameter on an animator's object, with the given tracks.
    MeshAudioAnimatorBase* Add(GameObject* object, const std::vector<Asset<AudioAnimation>>& tracks) {
        auto* component = dynamic_cast<MeshAudioAnimatorBase*>(Engine::TypeRegistry::AddComponent(object, GetParam()));
        EXPECT_NE(component, nullptr) << GetParam();
        if (!component) return nullptr;
        // The tracks go in as a file would put them, through the registered field.
        const Engine::Type* type = Engine::Type::Of(*component);
        // The lookup also proves that the field is registered under this name. The compiler cannot
        // check the cast below, so the field's type has to stay exactly this vector.
        const Engine::FieldInfo* field = type->FindField("m_AudioAnimations");
        EXPECT_NE(field, nullptr);
        if (field)
            *static_cast<std::vector<Asset<AudioAnimation>>*>(field->access(type->InstancePointer(component))) = tracks;
        return component;
    }

    // Clips of the players under the object that are sounding.
    static Strings Sounding(const GameObject* object) {
        Strings clips;
        // Clips are listed in the order in which the players are found, which the check for two
        // clips below relies on.
        for (auto* player : object->GetComponentsInChildren<PelkAudio::AudioPlayer>())
            if (player->Source()->IsPlaying()) clips.push_back(player->Source()->Clip()->Name());
        return clips;
    }
};

TEST_P(MeshAudioAnimatorTest, ThreeTracksNeverRepeatTwiceInARow) {
    auto rig = MeshTest::MakeRig(MeshTest::MakeAnimation(4, 1, 10));
    std::vector<Asset<AudioAnimation>> tracks{Track("A", 4), Track("B", 4), Track("C", 4)};
    MeshAudioAnimatorBase* animator = Add(rig.object, tracks);
    ASSERT_NE(animator, nullptr);
    std::set<std::string> used;
    std::string previous;
    // Thirty plays, so that all three tracks get their turn as well. The name in previous starts
    // empty, so the first play passes with any track.
    for (int play = 0; play < 30; ++play) {
        rig.animator->Play(0);
        ASSERT_NE(animator->Animation(), nullptr);
        const std::string chosen = animator->Animation()->Name();
        EXPECT_NE(chosen, previous) << "play " << play;
        previous = chosen;
        used.insert(chosen);
        rig.animator->Stop();
    }
    EXPECT_EQ(used.size(), 3u);
    // The chooser was made after Add had put the tracks in, so it counts three.
    EXPECT_EQ(animator->RandomIndex().Count(), 3);
}

TEST_P(MeshAudioAnimatorTest, CuesSoundFromTheStartFrameOnAndStopWithTheAnimation) {
    auto rig = MeshTest::MakeRig(MeshTest::MakeAnimation(10, 1, 10));
    MeshAudioAnimatorBase* animator = Add(rig.object, {Track("T", 10, 8)});
    ASSERT_NE(animator, nullptr);
    animator->SetStopAudioWithAnimation(true);
    rig.animator->Jump(3);
    EXPECT_TRUE(Sounding(rig.object).empty()) << "jumps while stopped are silent";

    rig.animator->Play(7);
    // Only the cue of frame 7: those of frames 0 to 6 are skipped, not caught up on.
    EXPECT_EQ(Sounding(rig.object), (Strings{"Tf7"})) << "the start frame sounds at once";
    auto* player = rig.object->GetComponentInChildren<PelkAudio::AudioPlayer>();
    EXPECT_FLOAT_EQ(player->Source()->Pitch(), 1.5f);
    EXPECT_FLOAT_EQ(player->Source()->Volume(), 0.5f);
    // Moves the animation on by one frame, from 7 to 8, while the sound of frame 7 goes on.
    StepWithDelta(0.1);
    EXPECT_EQ(Sounding(rig.object), (Strings{"Tf7", "Tf8"}));
    rig.animator->Stop();
    EXPECT_TRUE(Sounding(rig.object).empty()) << "the loop of frame 8 is silenced too";

    // Without the flag a stop leaves the sounds alone.
    animator->SetStopAudioWithAnimation(false);
    rig.animator->Play(8);
    rig.animator->Stop();
    // Frame 8 holds the looping cue, which would not end by itself. Tf7 from the earlier run stays
    // silent.
    EXPECT_EQ(Sounding(rig.object), (Strings{"Tf8"}));
}

TEST_P(MeshAudioAnimatorTest, AnEmptyTrackListPlaysNothing) {
    auto rig = MeshTest::MakeRig(MeshTest::MakeAnimation(4, 1, 10));
    MeshAudioAnimatorBase* animator = Add(rig.object, {});
    ASSERT_NE(animator, nullptr);
    rig.animator->Play(0);
    EXPECT_EQ(animator->Animation(), nullptr);
    EXPECT_TRUE(Sounding(rig.object).empty());
    EXPECT_EQ(animator->RandomIndex().Count(), 0) << "made over the empty list";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// Three tests by eight names make 24 runs.
INSTANTIATE_TEST_SUITE_P(Members, MeshAudioAnimatorTest, testing::ValuesIn(kMembers));

class MeshAudioTracksTest : public Support::EngineTest {};

TEST_F(MeshAudioTracksTest, ChooserMadeBeforeTheTracksPlaysNothingAndSays) {
    auto rig = MeshTest::MakeRig(MeshTest::MakeAnimation(4, 1, 10));
    auto* animator = rig.object->AddComponent<Quastle::MeshAudioAnimator>();
    // This call makes the chooser while the list is empty, and it stays at 0 when a track is
    // added. The play below then gets no track and warns once.
    EXPECT_EQ(animator->RandomIndex().Count(), 0);
    animator->SetAudioAnimations({std::make_shared<AudioAnimation>()});
    rig.animator->Play(0);
    EXPECT_EQ(animator->Animation(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "chooser"), 1u);
}

TEST_F(MeshAudioTracksTest, FixedTrackPlayerSoundsOnlyWhileAnAnimationPlays) {
    auto rig = MeshTest::MakeRig(MeshTest::MakeAnimation(10, 1, 10));
    auto* player = rig.object->AddComponent<Branding::Zubrel::MeshAnimatorAudioPlayer>();
    auto track = std::make_shared<AudioAnimation>();
    track->SetFrameCount(10);
    AudioAnimationElement cue;
    cue.m_AudioClip = Engine::AudioClip::Create("z2", std::vector<float>(48000, 0.1f), 1, 48000);
    // The only cue is on frame 2, where the plays below start, so it sounds without a frame being
    // stepped.
    cue.m_FrameIndex = 2;
    track->SetElements({cue});

    rig.animator->Play(2);
    EXPECT_TRUE(rig.object->GetComponentsInChildren<PelkAudio::AudioPlayer>().empty()) << "no track set yet";
    rig.animator->Stop();
    player->SetAudioAnimation(track);
    rig.animator->Play(2);
    auto players = rig.object->GetComponentsInChildren<PelkAudio::AudioPlayer>();
    ASSERT_EQ(players.size(), 1u);
    // The audio player sits on a child object, not on the component's own one.
    EXPECT_EQ(players[0]->Transform()->Parent(), player->Transform());
    rig.animator->Stop();
    EXPECT_TRUE(players[0]->Source()->IsPlaying()) << "a stop leaves the sound alone";

    // An animator whose source lost its animation sounds nothing.
    rig.source->SetAnimation(nullptr);
    rig.animator->Jump(2);
    // Called directly, to be sure that the handler runs without an animation. The count of 1 is
    // the player left from before.
    player->OnMeshAnimatorPlay(rig.animator);
    EXPECT_EQ(rig.object->GetComponentsInChildren<PelkAudio::AudioPlayer>().size(), 1u);
}

} // namespace

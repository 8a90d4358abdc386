/*
 * Drives the animation and sound helpers through their public calls and checks the state of the
 * scene afterwards. MarkerAnimator is handed animator events directly, while MeshAudioAnimator
 * gets them from a rig whose animator really plays, jumps and stops. MakeTrack names each clip by
 * track and frame, and Playing reads those names back from the audio players below an object, so a
 * test can tell which cue sounded. The later fixtures build their scenes in SetUp: one leaves its
 * object inactive, since activating it is what starts the sound, and the other lines up planes for
 * a multiplexer to switch.
 */
#include "AuthoredFields.h"
#include "EngineTest.h"
#include "MeshTestSupport.h"

#include "src/audio/AudioAnimation.h"
#include "src/audio/AudioPlayer.h"
#include "src/audio/AudioSetElement.h"
#include "src/audio/AudioSetElementCollection.h"
#include "src/game/PlaneMultiplexer.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/IShiftable.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/utility/KeepTransformAtDepth.h"
#include "src/game/utility/MarkerAnimator.h"
#include "src/game/utility/MeshAudioAnimator.h"
#include "src/game/utility/PlaySoundOnEnable.h"
#include "src/game/utility/RandomMeshAnimationSource.h"
#include "src/mesh/MarkerAnimation.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::PlaneType;
using Aerivo::Utility::MarkerAnimator;
using Engine::GameObject;
using Engine::Vector3;

class AnimationHelpersTest : public Support::EngineTest {};

TEST_F(AnimationHelpersTest, ATrackFollowsFramesWhenTheCountsMatchAndProgressOtherwise) {
    struct Case {
        int trackFrames, animatorFrames, currentIndex;
        float progress;
        int expected;
    };
    // When the counts differ, the expected index is progress * (trackFrames - 1), rounded with
    // ties to even: 0.75 * 2 = 1.5 gives 2. The first row tells the two rules apart, because
    // progress would give 0.5 * 9 = 4.5 and so frame 4, but the current index 7 must win.
    const Case cases[] = {
        {10, 10, 7, 0.5f, 7},                       // as many frames: frame by frame, whatever the progress says
        {2, 10, 4, 0.5f, 0},                        // half way: still the first (halves go to the even frame)
        {2, 10, 5, 0.51f, 1},                       // just past half way: the second
        {3, 10, 0, 0.25f, 0},                       // 0.5 rounds to the even 0
        {3, 10, 0, 0.75f, 2},                       // 1.5 rounds to the even 2
        {5, 10, 9, 1.0f, 4},  {0, 10, 3, 0.3f, -1}, // an empty track reads nothing
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkerAnimator::FrameIndex(c.trackFrames, c.animatorFrames, c.currentIndex, c.progress), c.expected)
            << c.trackFrames << " " << c.progress;
}

// Records the shift calls it is told.
class ShiftRecorder : public Engine::Behaviour, public Aerivo::Flying::IShiftable {
public:
    void PreShift() override { Calls.push_back("pre"); }
    void PostShift() override { Calls.push_back("post"); }
    // Recorded so that an unwanted call shows up: the marker test expects exactly "pre" and
    // "post", with no "shift" between them.
    void Shift(Engine::Vector2) override { Calls.push_back("shift"); }
    std::vector<std::string> Calls;
};

TEST_F(AnimationHelpersTest, AMarkerMovesTurnsAndScalesItsTransformBetweenPreAndPostShift) {
    GameObject* object = GameObject::Create("Creature");
    auto* animator = object->AddComponent<PelkMesh::MeshAnimator>();
    // The track below has a single frame as well, so frame 0 is read whether the index comes from
    // the frame count or from progress.
    ASSERT_EQ(animator->LastIndex(), 0) << "one frame without an animation";
    GameObject* target = GameObject::Create("Hand");
    target->GetTransform()->SetParent(object->GetTransform(), false);
    auto* recorder = GameObject::Create("Held")->AddComponent<ShiftRecorder>();
    // The recorder sits below the animated transform, not on it, so the shift calls have to reach
    // its children.
    recorder->GetTransform()->SetParent(target->GetTransform(), false);

    auto track = std::make_shared<PelkMesh::MarkerAnimation>();
    PelkMesh::MarkerAnimationFrame frame;
    frame.Position = {2, 3};
    frame.Rotation = 30;
    frame.Scale = {2, 4};
    track->SetFrames({frame});

    struct Case {
        const char* fields;
        Vector3 position;
        float angle;
        Vector3 scale;
    };
    // The first case adds the offset to the marker, (2, 3) + (1, 0) = (3, 3), and leaves depth at
    // 0 and scale z at 1. The second switches every channel off, yet the shift calls are still
    // expected. In the third, lerping is on, so the jump alone must not move the position.
    const Case cases[] = {
        {R"({"m_PositionOffset": [1, 0, 0]})", {3, 3, 0}, 30, {2, 4, 1}},
        {R"({"m_Position": false, "m_Rotation": false, "m_Scale": false})", {0, 0, 0}, 0, {1, 1, 1}},
        {R"({"m_Lerp": true, "m_Rotation": false, "m_Scale": false})", {0, 0, 0}, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        // The cases share one target and one recorder, so both are reset; otherwise a case that
        // expects no change would see the values of the case before it.
        target->GetTransform()->SetLocalPosition({});
        target->GetTransform()->SetLocalRotation(Engine::Quaternion::Identity());
        target->GetTransform()->SetLocalScale(Vector3::One());
        recorder->Calls.clear();
        auto* marker = Support::AddAuthored<MarkerAnimator>(object, c.fields);
        marker->SetMarkerAnimation(track);
        marker->SetAnimatedTransform(target->GetTransform());
        marker->OnMeshAnimatorJump(animator);
        EXPECT_EQ(target->GetTransform()->LocalPosition(), c.position) << c.fields;
        EXPECT_NEAR(target->GetTransform()->LocalEulerAngles().z, c.angle, 1e-3f) << c.fields;
        EXPECT_EQ(target->GetTransform()->LocalScale(), c.scale) << c.fields;
        EXPECT_EQ(recorder->Calls, (std::vector<std::string>{"pre", "post"})) << c.fields;
        // Removed at once, so the object never carries the markers of two cases together.
        Engine::Object::DestroyImmediate(marker);
    }
}

TEST_F(AnimationHelpersTest, ALerpingMarkerEasesTowardTheMarker) {
    GameObject* object = GameObject::Create("Creature");
    auto* animator = object->AddComponent<PelkMesh::MeshAnimator>();
    auto track = std::make_shared<PelkMesh::MarkerAnimation>();
    PelkMesh::MarkerAnimationFrame frame;
    frame.Position = {6, 0};
    track->SetFrames({frame});
    auto* marker = Support::AddAuthored<MarkerAnimator>(object, R"({"m_Lerp": true})");
    marker->SetMarkerAnimation(track);
    // Here the marker moves the very object it sits on, which starts at x = 0.
    marker->SetAnimatedTransform(object->GetTransform());
    marker->OnMeshAnimatorPlay(animator);
    // Playing does not snap to the marker; the step does the easing. Half of the way from 0 to 6
    // is the expected 3.
    StepWithDelta(1.0 / 28); // half way
    EXPECT_NEAR(object->GetTransform()->LocalPosition().x, 3, 1e-4f);
}

TEST_F(AnimationHelpersTest, AMarkerWithoutTrackOrTransformDoesNothing) {
    GameObject* object = GameObject::Create("Creature");
    object->GetTransform()->SetLocalPosition({1, 1, 0});
    auto* animator = object->AddComponent<PelkMesh::MeshAnimator>();
    auto* marker = object->AddComponent<MarkerAnimator>();
    // Three incomplete setups follow one another: neither track nor transform, then a transform
    // without a track, then both but with no frames set on the track. The position must survive
    // them all.
    marker->OnMeshAnimatorJump(animator);
    marker->SetAnimatedTransform(object->GetTransform());
    marker->OnMeshAnimatorJump(animator);
    marker->SetMarkerAnimation(std::make_shared<PelkMesh::MarkerAnimation>());
    marker->OnMeshAnimatorStop(animator);
    EXPECT_EQ(object->GetTransform()->LocalPosition(), Vector3(1, 1, 0));
}

TEST_F(AnimationHelpersTest, TheSourceGetsOneOfTheAnimationsAtRandomAndAnEmptyListLeavesIt) {
    const auto walk = std::make_shared<PelkMesh::MeshAnimation>();
    const auto run = std::make_shared<PelkMesh::MeshAnimation>();
    int walks = 0;
    for (int i = 0; i < 200; ++i) {
        GameObject* object = GameObject::Create("Creature");
        auto* source = object->AddComponent<PelkMesh::MeshAnimationSource>();
        // The list arrives after the component was added, so the choice is checked only after a
        // step.
        object->AddComponent<Aerivo::Utility::RandomMeshAnimationSource>()->SetMeshAnimations({walk, run});
        Step(1);
        ASSERT_TRUE(source->Animation() == walk.get() || source->Animation() == run.get());
        walks += source->Animation() == walk.get();
        // Destroyed within the loop, so 200 creatures do not pile up in the scene.
        GameObject::DestroyImmediate(object);
    }
    // An even choice gives 100 walks on average with a standard deviation of about 7, so these
    // limits lie more than four deviations away and chance alone will hardly ever fail the test.
    EXPECT_GT(walks, 70);
    EXPECT_LT(walks, 130);

    GameObject* object = GameObject::Create("Still");
    auto* source = object->AddComponent<PelkMesh::MeshAnimationSource>();
    // Set beforehand, so that a component with an empty list would be caught if it cleared or
    // replaced the animation.
    source->SetAnimation(walk);
    object->AddComponent<Aerivo::Utility::RandomMeshAnimationSource>();
    Step(1);
    EXPECT_EQ(source->Animation(), walk.get());
}

// A sound track whose frame f holds one cue "t<track>f<f>" (looping on odd frames, pitch 1 + f / 10, volume 0.5).
Engine::Asset<PelkAudio::AudioAnimation> MakeTrack(int track, int frames) {
    auto animation = std::make_shared<PelkAudio::AudioAnimation>();
    std::vector<PelkAudio::AudioAnimationElement> cues;
    for (int f = 0; f < frames; ++f) {
        PelkAudio::AudioAnimationElement cue;
        // 48000 samples at 48000 Hz on one channel make one second of sound.
        cue.AudioClip = Engine::AudioClip::Create("t" + std::to_string(track) + "f" + std::to_string(f),
                                                  std::vector<float>(48000, 0.1f), 1, 48000);
        cue.FrameIndex = f;
        cue.IsLoop = f % 2 == 1;
        cue.Pitch = 1.0f + static_cast<float>(f) / 10.0f;
        cue.Volume = 0.5f;
        cues.push_back(cue);
    }
    animation->SetFrameCount(frames);
    animation->SetElements(cues);
    return animation;
}

// The playing sources under the object: clip names in placement order.
std::vector<std::string> Playing(const GameObject* object) {
    std::vector<std::string> clips;
    for (auto* player : object->GetComponentsInChildren<PelkAudio::AudioPlayer>())
        if (player->Source()->IsPlaying() && player->Source()->Clip())
            clips.push_back(player->Source()->Clip()->Name());
    return clips;
}

TEST_F(AnimationHelpersTest, EachPlayTakesAnotherSoundTrackUntilAllWereHeard) {
    auto rig = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 10));
    auto* audio = rig.object->AddComponent<Aerivo::Utility::MeshAudioAnimator>();
    audio->SetAudioAnimations({MakeTrack(0, 3), MakeTrack(1, 3), MakeTrack(2, 3)});
    for (int round = 0; round < 2; ++round) {
        // Starts afresh in each round: three plays must bring three different tracks, and the
        // second round must do so again. A repeat across the border between rounds is not checked.
        std::vector<bool> heard(3, false);
        for (int play = 0; play < 3; ++play) {
            rig.animator->Play(0);
            ASSERT_EQ(Playing(rig.object).size(), 1u);
            const std::string clip = Playing(rig.object).back();
            // Clip names look like "t1f0", so the character at index 1 is the track number. This
            // holds only for track numbers of one digit.
            const int track = clip[1] - '0';
            EXPECT_FALSE(heard[static_cast<size_t>(track)]) << "round " << round << ": " << clip << " again";
            heard[static_cast<size_t>(track)] = true;
            rig.animator->Stop();
            // Stopping the animator leaves its sounds running by default, so the sources are
            // stopped by hand. Without this the next play would find two clips and fail the size
            // check.
            for (auto* player : rig.object->GetComponentsInChildren<PelkAudio::AudioPlayer>())
                player->Source()->Stop();
        }
    }
}

TEST_F(AnimationHelpersTest, FrameCuesPlayOnlyWhilePlayingWithTheirLoopPitchAndVolume) {
    auto rig = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 10));
    auto* audio = rig.object->AddComponent<Aerivo::Utility::MeshAudioAnimator>();
    audio->SetAudioAnimations({MakeTrack(4, 3)});
    rig.animator->Jump(1); // stopped: silent
    EXPECT_TRUE(Playing(rig.object).empty());
    rig.animator->Play(0);
    // Frame 0 sounded on Play and frame 1 sounds on this jump. The same jump was silent above,
    // while the animator was stopped.
    rig.animator->Jump(1);
    EXPECT_EQ(Playing(rig.object), (std::vector<std::string>{"t4f0", "t4f1"}));
    // The last player holds the cue of frame 1, the odd one: it loops, and its pitch is 1 + 1 / 10
    // = 1.1.
    PelkAudio::AudioPlayer* second = rig.object->GetComponentsInChildren<PelkAudio::AudioPlayer>().back();
    EXPECT_EQ(second->Transform()->Parent(), rig.object->GetTransform());
    EXPECT_TRUE(second->Source()->Loop());
    EXPECT_FLOAT_EQ(second->Source()->Pitch(), 1.1f);
    EXPECT_FLOAT_EQ(second->Source()->Volume(), 0.5f);

    // Stopping the animation leaves the sounds unless the component says to stop them with it.
    rig.animator->Stop();
    EXPECT_EQ(Playing(rig.object).size(), 2u);
    audio->SetStopAudioWithAnimation(true);
    rig.animator->Play(0);
    rig.animator->Stop();
    // The sounds left over from the first run must be silent too, including the looping one, which
    // would not end by itself.
    EXPECT_TRUE(Playing(rig.object).empty());

    // No tracks: silent, and no error.
    auto quiet = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 10), "Quiet");
    quiet.object->AddComponent<Aerivo::Utility::MeshAudioAnimator>();
    quiet.animator->Play(0);
    quiet.animator->Jump(2);
    EXPECT_TRUE(Playing(quiet.object).empty());
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(AnimationHelpersTest, ACopyOfTheObjectKeepsItsSoundTracks) {
    auto rig = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 10));
    auto* audio = rig.object->AddComponent<Aerivo::Utility::MeshAudioAnimator>();
    audio->SetAudioAnimations({MakeTrack(5, 3), MakeTrack(6, 3)});
    // Playing first gives the component state of its own beyond the track list, so the copy is
    // taken from one already in use.
    rig.animator->Play(0); // the shuffle is made
    GameObject* copy = Engine::Object::Instantiate(rig.object);
    auto* copied = copy->GetComponent<Aerivo::Utility::MeshAudioAnimator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->AudioAnimations(), audio->AudioAnimations());
    EXPECT_TRUE(copied->StopAudioWithAnimation() == audio->StopAudioWithAnimation());
}

// The sound of a play-on-enable component, with a collection of one element on "Chime", pinned to depth 4.
class PlaySoundOnEnableTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* chime = GameObject::Create("Chime");
        // Inactive until the element, the collection and the depth component are all in place, so
        // they are enabled together.
        chime->SetActive(false);
        auto* element = chime->AddComponent<PelkAudio::AudioSetElement>();
        element->SetPlaybackClip(Engine::AudioClip::Create("ding", std::vector<float>(4800, 0.1f), 1, 48000));
        collection = chime->AddComponent<PelkAudio::AudioSetElementCollection>();
        Support::AddAuthored<Aerivo::Utility::KeepTransformAtDepth>(chime, R"({"m_Depth": 4})");
        chime->SetActive(true);
        object = GameObject::Create("Door");
        // Inactive from the start, so the component is not enabled before it has its collection
        // and each test decides when the sound begins.
        object->SetActive(false);
        sound = object->AddComponent<Aerivo::Utility::PlaySoundOnEnable>();
        sound->SetAudioElementCollection(collection);
    }
    // Plain pointers to components and objects that belong to the scene; object and sound must not
    // be used once a test has destroyed the object.
    PelkAudio::AudioSetElementCollection* collection = nullptr;
    GameObject* object = nullptr;
    Aerivo::Utility::PlaySoundOnEnable* sound = nullptr;
};

TEST_F(PlaySoundOnEnableTest, EveryEnablePlaysTheOneKeptPlayerAtTheCollectionsPlace) {
    GameObject* scene = GameObject::Create("Flying");
    scene->AddComponent<Aerivo::Flying::FlyingSceneController>();
    // Depth 9 is deliberately wrong: the player is expected at depth 4, which shows that the
    // collection's depth was corrected before its position was taken.
    collection->Transform()->SetPosition({1, 2, 9});
    object->SetActive(true);
    PelkAudio::AudioPlayer* player = sound->AudioPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->DontPool()) << "kept for good, so never handed to other sounds";
    EXPECT_EQ(player->Transform()->Parent(), scene->GetTransform());
    EXPECT_EQ(player->Transform()->Position(), Vector3(1, 2, 4)) << "at the collection, after its depth update";
    EXPECT_TRUE(player->IsPlaying());

    // Played out, it stays out of the pool; a second enable plays the same player at the collection's new place.
    Step(15);
    EXPECT_FALSE(player->IsPlaying());
    object->SetActive(false);
    collection->Transform()->SetPosition({-3, 0, 4});
    object->SetActive(true);
    EXPECT_EQ(sound->AudioPlayer(), player);
    EXPECT_EQ(player->Transform()->Position(), Vector3(-3, 0, 4));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->GetGameObject()->ActiveInHierarchy());

    // Destroying the component destroys its player.
    Engine::Ref<GameObject> kept(player->GetGameObject());
    GameObject::Destroy(object);
    // Destroy takes effect with the step, unlike DestroyImmediate, so the check has to wait for
    // it.
    Step(1);
    EXPECT_FALSE(kept);
}

TEST_F(PlaySoundOnEnableTest, WithoutCollectionNothingPlays) {
    // Takes away the collection SetUp assigned, before the first enable. A missing collection is a
    // normal case: no player is made and no error is logged.
    sound->SetAudioElementCollection(nullptr);
    object->SetActive(true);
    EXPECT_EQ(sound->AudioPlayer(), nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

class MultiplexerTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // The multiplexer exists before its planes do, so it cannot depend on what was below it
        // when it was created.
        multiplexer = GameObject::Create("Planes")->AddComponent<Aerivo::PlaneMultiplexer>();
        // Two planes share a type, with another between them, so the tests can tell the first
        // match, planes[0], from the last, planes[2].
        for (const char* type : {"JumboJet", "TinyJet", "JumboJet"}) {
            GameObject* child = GameObject::Create(type);
            child->GetTransform()->SetParent(multiplexer->GetTransform(), false);
            // The name doubles as the authored type, giving for example {"m_PlaneType":
            // "JumboJet"}.
            planes.push_back(Support::AddAuthored<Aerivo::Flying::PlaneController>(
                child, std::string(R"({"m_PlaneType": ")") + type + "\"}"));
        }
    }
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (auto* plane : planes)
            shown.push_back(plane->GetGameObject()->ActiveSelf());
        return shown;
    }
    Aerivo::PlaneMultiplexer* multiplexer = nullptr;
    std::vector<Aerivo::Flying::PlaneController*> planes;
};

TEST_F(MultiplexerTest, ItShowsOnlyThePlanesOfItsTypeAndHoldsTheLastOne) {
    multiplexer->SetPlaneType(PlaneType::JumboJet);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(multiplexer->Plane(), planes[2]);
    multiplexer->SetPlaneType(PlaneType::TinyJet);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(multiplexer->PlaneType(), PlaneType::TinyJet);
    // Find returns the first match while Plane holds the last one. It must also see inactive
    // planes, since both jumbo jets are switched off at this point.
    EXPECT_EQ(multiplexer->Find(PlaneType::JumboJet), planes[0]) << "found, not switched";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));

    // No plane has this type, so all are hidden and none is held. The flags are read again after
    // Plane to show that asking for it switches nothing back on.
    multiplexer->SetPlaneType(PlaneType::Unknown);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(multiplexer->Plane(), nullptr);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

} // namespace

/*
 * Drives an animator on a game object, either with explicit step times or through engine frames,
 * and checks three views of the same state: the frame counter, the mesh in the mesh filter, and
 * the calls a recording delegate received. The fixture puts the recorder on the object before the
 * animator, and no test has to hand it over. Animations from the helper have a distinct mesh per
 * frame, which lets the shown mesh be turned back into an index. The tests at the end need no
 * fixture: they check crop, bounds and audio bindings on the assets alone, and the registration of
 * the types.
 */
#include "EngineTest.h"

#include "src/mesh/legacy/IMeshAnimatorDelegate.h"
#include "src/mesh/legacy/MeshAnimationAsset.h"
#include "src/mesh/legacy/MeshAnimator.h"
#include "src/mesh/legacy/MeshAnimatorCropMediator.h"
#include "src/mesh/legacy/MeshAnimatorDelegate.h"
#include "src/mesh/legacy/MeshAsset.h"
#include "src/mesh/legacy/MeshAudioAsset.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Type.h"
#include "engine/render/Mesh.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using PelkEngine::MeshAnimationAsset;
using PelkEngine::MeshAnimator;
using PelkEngine::MeshAsset;
using PelkEngine::MeshAudioAsset;

namespace MeshLegacyTests {

// Records what an animator tells its delegate, with the frame counter at the time.
class Recorder : public Engine::Behaviour, public PelkEngine::IMeshAnimatorDelegate {
public:
    // The counter is read inside the call, so the text proves that it already stands at the
    // announced frame. In a counted run it goes on across repeats: with four meshes the fifth
    // frame is "Frame 4", not "Frame 0".
    void OnMeshAnimatorFrame(MeshAnimator* animator) override {
        calls.push_back("Frame " + std::to_string(animator->CurrentFrame()));
    }
    void OnMeshAnimatorPlay(MeshAnimator*) override { calls.push_back("Play"); }
    void OnMeshAnimatorStop(MeshAnimator*) override { calls.push_back("Stop"); }
    std::vector<std::string> calls;
};

} // namespace MeshLegacyTests

namespace {

using MeshLegacyTests::Recorder;

// An animation of `count` distinct one-triangle meshes, each with its own content rectangle.
Engine::Asset<MeshAnimationAsset> MakeAnimation(int count, float duration) {
    auto animation = std::make_shared<MeshAnimationAsset>();
    std::vector<Engine::Asset<MeshAsset>> meshes;
    for (int i = 0; i < count; ++i) {
        auto frame = std::make_shared<MeshAsset>();
        const float f = static_cast<float>(i);
        // Frame i spans x from i to i + 1. ShownIndex searches by equality, so it depends on a
        // separate mesh object per frame.
        frame->SetMesh(Engine::Mesh::Create({{f, 0, 0}, {f + 1, 0, 0}, {f, 1, 0}}, {0, 1, 2}));
        frame->SetAnchorPoint({0.5f, 0.5f});
        // Widths grow with the index: frame 0 is 2 wide and frame 1 is 3 wide, so the crop of two
        // frames differs from the crop of the first alone.
        frame->SetContentSize({2.0f + f, 4.0f});
        meshes.push_back(frame);
    }
    animation->SetMeshes(std::move(meshes));
    animation->SetDuration(duration);
    // Bounds and crop are derived from the meshes, so they are recalculated after SetMeshes. The
    // crop test reads the result without recalculating.
    animation->RecalculateBounds();
    animation->RecalculateCrop();
    return animation;
}

// One object with a recorder and an animator, made anew for each test. The pointers are plain ones
// and the fixture deletes nothing through them.
class MeshAnimatorTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        m_Object = Engine::GameObject::Create("Bird");
        // The recorder comes before the animator, which looks for a delegate on its object by
        // itself; the tests using this pair never call SetDelegate.
        m_Recorder = m_Object->AddComponent<Recorder>();
        m_Animator = m_Object->AddComponent<MeshAnimator>();
    }

    MeshAnimator& Animator() { return *m_Animator; }
    Recorder& Calls() { return *m_Recorder; }
    // The index of the shown mesh in the animation, -1 for none or a mesh from elsewhere.
    int ShownIndex() {
        const auto& shown = m_Animator->MeshFilter()->SharedMesh();
        // The empty vector in the other branch makes the whole conditional a temporary, and
        // binding it to a const reference keeps it alive until the function returns.
        const auto& meshes =
            m_Animator->Animation() ? m_Animator->Animation()->Meshes() : std::vector<Engine::Asset<MeshAsset>>{};
        // The first match wins, so an animation that repeats a mesh would report the lower index.
        for (size_t i = 0; i < meshes.size(); ++i)
            if (shown && meshes[i]->Mesh() == shown) return static_cast<int>(i);
        return -1;
    }

protected:
    Engine::GameObject* m_Object = nullptr;
    Recorder* m_Recorder = nullptr;
    MeshAnimator* m_Animator = nullptr;
};

TEST_F(MeshAnimatorTest, ACountedRunCyclesTheMeshesAndCompletesOneIntervalAfterItsLastFrame) {
    Animator().SetAnimation(MakeAnimation(4, 0.4f));
    // A loop of 1 means one repeat, so two passes: (1 + 1) * 4 - 1 gives 7 as the last frame. The
    // interval is 0.4 / 4 = 0.1 seconds.
    Animator().SetLoop(1);
    ASSERT_FLOAT_EQ(Animator().Animation()->Interval(), 0.1f);
    ASSERT_EQ(Animator().LastFrame(), 7);

    Animator().Play();
    // Play shows its first frame at once, so the list starts with an entry taken before any step.
    std::vector<int> shown{ShownIndex()};
    for (int i = 0; i < 7; ++i) {
        Animator().Step(0.1f);
        shown.push_back(ShownIndex());
    }
    EXPECT_THAT(shown, ::testing::ElementsAre(0, 1, 2, 3, 0, 1, 2, 3));
    EXPECT_EQ(Animator().CurrentFrame(), 7);
    // The counter runs over both passes while the index stays within the meshes: 7 % 4 = 3.
    EXPECT_EQ(Animator().CurrentIndex(), 3);

    // The last frame stays for a whole interval.
    Animator().Step(0.05f);
    EXPECT_TRUE(Animator().IsPlaying());
    // The second 0.05 fills the interval of 0.1. Where a frame 8 would be due, the run completes
    // instead, and no further frame is announced.
    Animator().Step(0.05f);
    EXPECT_FALSE(Animator().IsPlaying());
    EXPECT_TRUE(Animator().IsComplete());
    EXPECT_EQ(Animator().AccumulatedTime(), 0.0f);
    // Completing resets the accumulated time but leaves the last mesh on show.
    EXPECT_EQ(ShownIndex(), 3);
    EXPECT_THAT(Calls().calls, ::testing::ElementsAre("Play", "Frame 0", "Frame 1", "Frame 2", "Frame 3", "Frame 4",
                                                      "Frame 5", "Frame 6", "Frame 7", "Stop"));

    // Playing a completed run starts it over, announcing its first frame once.
    Calls().calls.clear();
    Animator().Play();
    EXPECT_FALSE(Animator().IsComplete());
    EXPECT_EQ(Animator().CurrentFrame(), 0);
    EXPECT_THAT(Calls().calls, ::testing::ElementsAre("Play", "Frame 0"));
}

TEST_F(MeshAnimatorTest, ALongStepShowsEveryFrameAndKeepsTheRemainder) {
    Animator().SetAnimation(MakeAnimation(4, 0.4f));
    Animator().SetLoop(-1);
    Animator().Play();
    // Play has already announced itself and frame 0; those entries are not part of what the long
    // step does.
    Calls().calls.clear();
    // 0.55 seconds hold five intervals of 0.1 and leave 0.05. The endless loop wraps the counter
    // itself, so the frames are 1, 2, 3, 0, 1 and no "Frame 4" appears.
    Animator().Step(0.55f);
    EXPECT_THAT(Calls().calls, ::testing::ElementsAre("Frame 1", "Frame 2", "Frame 3", "Frame 0", "Frame 1"));
    // The remainder is compared with a tolerance because tenths are not exact in floating point.
    EXPECT_NEAR(Animator().AccumulatedTime(), 0.05f, 1e-5f);
    EXPECT_EQ(Animator().CurrentFrame(), 1);
    EXPECT_TRUE(Animator().IsPlaying());
}

TEST_F(MeshAnimatorTest, FramesAreClampedOrWrappedByTheLoopAndNeverNegative) {
    Animator().SetAnimation(MakeAnimation(4, 0.4f));
    // An endless loop wraps: 9 becomes 1, and -3 becomes 1, where the plain C++ remainder would be
    // -3. A loop of zero or more clamps to the range from 0 to (loop + 1) * 4 - 1, so loop 1 turns
    // 9 into 7 and loop 0 turns -3 into 0.
    struct Case {
        int loop;
        int frame;
        int clamped;
        int lastFrame;
    } cases[] = {
        {-5, 9, 1, 3}, {-1, 4, 0, 3}, {-1, -3, 1, 3}, {0, 9, 3, 3},
        {0, -3, 0, 3}, {1, 9, 7, 7},  {2, 5, 5, 11},  {2, 11, 11, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loop << " frame " << c.frame);
        Animator().SetLoop(c.loop);
        // Values below -1 are stored as -1, so there is a single endless setting.
        EXPECT_EQ(Animator().Loop(), std::max(c.loop, -1));
        EXPECT_EQ(Animator().ClampFrame(c.frame), c.clamped);
        EXPECT_EQ(Animator().LastFrame(), c.lastFrame);
        // Jump takes the raw frame and applies the same rule as ClampFrame, so callers need not
        // clamp first.
        Animator().Jump(c.frame);
        EXPECT_EQ(Animator().CurrentFrame(), c.clamped);
        // With four meshes, frame 7 shows mesh 3 and frame 5 shows mesh 1.
        EXPECT_EQ(ShownIndex(), c.clamped % 4);
    }

    // Without an animation everything is neutral, and a jump clears the shown mesh.
    Animator().SetAnimation(nullptr);
    EXPECT_EQ(Animator().ClampFrame(5), 0);
    EXPECT_EQ(Animator().LastFrame(), 0);
    // Having no animation is told apart by a duration of -1, not 0.
    EXPECT_EQ(Animator().Duration(), -1.0f);
    EXPECT_EQ(Animator().Progress(), 0.0f);
    EXPECT_FALSE(Animator().SharedMesh());
    Animator().Jump(2);
    EXPECT_FALSE(Animator().MeshFilter()->SharedMesh());
}

TEST_F(MeshAnimatorTest, ADisabledRendererPausesPlaybackThroughEngineFrames) {
    Animator().SetAnimation(MakeAnimation(4, 0.4f));
    Animator().SetLoop(-1);
    Animator().Play();
    // The fixture's Step runs whole engine frames, unlike the animator's Step, which takes
    // seconds. Three frames are 3/60 = 0.05 seconds, half an interval, so time gathers without a
    // frame change.
    Step(3);
    EXPECT_GT(Animator().AccumulatedTime(), 0.0f);
    Animator().MeshRenderer()->SetEnabled(false);
    // Thirty frames are half a second, enough for five intervals if playback went on.
    Step(30);
    // The time gathered before the pause is discarded, not kept for later, while the frame and the
    // playing state survive.
    EXPECT_EQ(Animator().AccumulatedTime(), 0.0f);
    EXPECT_EQ(Animator().CurrentFrame(), 0);
    EXPECT_TRUE(Animator().IsPlaying());

    Animator().MeshRenderer()->SetEnabled(true);
    // Counted from zero, 7/60 is about 0.117 seconds, which passes the 0.1 interval once and falls
    // short of a second time.
    Step(7); // 7/60 s: past one interval
    EXPECT_EQ(Animator().CurrentFrame(), 1);
    EXPECT_EQ(ShownIndex(), 1);
}

TEST_F(MeshAnimatorTest, ANonPositiveDurationHoldsTheFrameAndIsReportedOnce) {
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        // Logs are cleared per round, so the count below belongs to one duration.
        ClearLogs();
        Animator().SetAnimation(MakeAnimation(4, duration));
        Animator().SetLoop(-1);
        // The animator is still playing from the round before, so it is stopped before the new
        // start.
        Animator().Stop();
        Animator().Play(2);
        Animator().Step(0.5f);
        // The manual step and the engine frames both meet the bad duration, yet a single error is
        // expected for them together. The second round expects its own error, so the report is not
        // limited to one per animator.
        Step(3);
        EXPECT_EQ(Animator().CurrentFrame(), 2);
        EXPECT_EQ(Animator().AccumulatedTime(), 0.0f);
        // Progress is 0 although frame 2 is not the first frame.
        EXPECT_EQ(Animator().Progress(), 0.0f);
        EXPECT_EQ(CountLogs(Engine::LogType::Error, "no positive duration"), 1u);
    }
}

TEST_F(MeshAnimatorTest, AOneMeshAnimationNeverAdvances) {
    Animator().SetAnimation(MakeAnimation(1, 0.1f));
    Animator().Play();
    // Five seconds are fifty intervals of 0.1. With one mesh there is nowhere to go, so the run
    // neither moves on nor completes.
    Animator().Step(5.0f);
    EXPECT_EQ(Animator().CurrentFrame(), 0);
    EXPECT_TRUE(Animator().IsPlaying());
    // One pass is measured from the first to the last frame. With one mesh that distance is zero,
    // and the answer has to be 0 instead of a division by it.
    EXPECT_EQ(Animator().Progress(), 0.0f);
}

TEST_F(MeshAnimatorTest, ProgressRunsThroughOnePass) {
    Animator().SetAnimation(MakeAnimation(5, 0.5f));
    Animator().Jump(2);
    // Five meshes have 4 as their last index, so frame 2 gives 2 / 4 = 0.5.
    EXPECT_FLOAT_EQ(Animator().Progress(), 0.5f);
    Animator().Jump(4);
    // The extra time is two and a half intervals beyond the last frame, which would carry progress
    // past the end; it stays at 1.
    Animator().SetAccumulatedTime(0.25f);
    EXPECT_FLOAT_EQ(Animator().Progress(), 1.0f);
}

TEST_F(MeshAnimatorTest, CreationAddsTheRendererWithTheDefaultMaterialFindsTheDelegateAndShowsTheDefaultFrame) {
    Engine::GameObject* object = Engine::GameObject::Create("Inactive");
    // The object is inactive while the components are added and set up, so activating it later is
    // the moment at which the animator sees all of these settings together.
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    auto* animator = object->AddComponent<MeshAnimator>();
    auto asset = MakeAnimation(4, 0.4f);
    animator->SetAnimationAsset(asset);
    animator->SetAnimationAssetPath("Assets/Birds/Flap.settings");
    animator->SetDefaultFrame(2);
    animator->SetAutoPlay(true);
    object->SetActive(true);

    ASSERT_TRUE(animator->MeshFilter());
    ASSERT_TRUE(animator->MeshRenderer());
    const auto& material = animator->MeshRenderer()->SharedMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material, MeshAnimator::DefaultMaterial());
    EXPECT_EQ(material->ShaderName(), "Pelk Pelk/Core/Vertex Color Opaque");
    EXPECT_EQ(material->Name(), "Default");
    EXPECT_TRUE(Engine::HasFlag(material->GetHideFlags(), Engine::HideFlags::DontUnloadUnusedAsset));
    // The fixture's animator was created separately and has the very same material, so the default
    // is shared. Changing it through one renderer would change it for the others.
    EXPECT_EQ(m_Animator->MeshRenderer()->SharedMaterial(), material);

    EXPECT_EQ(animator->Delegate(), recorder);
    EXPECT_EQ(animator->Animation(), asset);
    // The path was given to the animator, and activation has passed it on to the asset.
    EXPECT_EQ(asset->Path(), "Assets/Birds/Flap.settings");
    EXPECT_EQ(animator->CurrentFrame(), 2);
    EXPECT_EQ(animator->MeshFilter()->SharedMesh(), asset->Meshes()[2]->Mesh());
    // Showing the default frame on activation is silent; the delegate hears of frames once
    // playback begins.
    EXPECT_TRUE(recorder->calls.empty());

    // Starting plays it; frame 2 is not the last, so playback starts there.
    EXPECT_FALSE(animator->IsPlaying());
    // Automatic play waits for the first engine frame after activation.
    Step();
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_THAT(recorder->calls, ::testing::ElementsAre("Play", "Frame 2"));

    // A delegate that is not an engine object is not kept.
    struct Loose : PelkEngine::IMeshAnimatorDelegate {
        void OnMeshAnimatorFrame(MeshAnimator*) override {}
        void OnMeshAnimatorPlay(MeshAnimator*) override {}
        void OnMeshAnimatorStop(MeshAnimator*) override {}
    } loose;
    animator->SetDelegate(&loose);
    // The refused delegate also displaces the recorder that was set before, leaving none.
    EXPECT_EQ(animator->Delegate(), nullptr);
}

TEST_F(MeshAnimatorTest, TheDelegatePlaysTheClipsBoundToTheShownFrame) {
    Engine::GameObject* object = Engine::GameObject::Create("Singer");
    object->AddComponent<PelkEngine::MeshAnimatorDelegate>();
    auto* animator = object->AddComponent<MeshAnimator>();
    auto animation = MakeAnimation(4, 0.4f);
    auto audio = std::make_shared<MeshAudioAsset>();
    auto clip = Engine::AudioClip::Create("chirp", std::vector<float>(4800, 0.1f), 1, 48000);
    // The clip is bound to frame 1, so frame 0 must stay silent. Its 4800 samples at 48000 per
    // second last 0.1 seconds.
    audio->AddAudioClip(1, clip);
    animation->SetAudio(audio);
    animator->SetAnimation(animation);

    // Counts playing sources over all objects, so the test does not depend on which object the
    // delegate puts its source on.
    auto playing = [&] {
        int count = 0;
        for (auto* source : Engine::Object::FindObjectsOfType<Engine::AudioSource>())
            if (source->Clip() == clip && source->IsPlaying()) ++count;
        return count;
    };
    animator->Play();
    EXPECT_EQ(playing(), 0);
    animator->Step(0.1f);
    EXPECT_EQ(animator->CurrentIndex(), 1);
    EXPECT_EQ(playing(), 1);
}

TEST_F(MeshAnimatorTest, TheCropFollowsTheAnimationAndThePlacement) {
    auto animation = MakeAnimation(2, 0.2f);
    // Frames 0 and 1: (2 x 4) and (3 x 4) around the centre.
    EXPECT_EQ(animation->Crop().Min(), Engine::Vector3(-1.5f, -2.0f, 0.0f));
    EXPECT_EQ(animation->Crop().Max(), Engine::Vector3(1.5f, 2.0f, 0.0f));
    Animator().SetAnimation(animation);
    Engine::Transform* transform = m_Object->GetTransform();
    // The local crop, x from -1.5 to 1.5 and y from -2 to 2, is scaled before it is moved: x
    // becomes 10 - 2 * 1.5 = 7 to 13, and y becomes 5 - 2 = 3 to 7.
    transform->SetLocalPosition({10.0f, 5.0f, 3.0f});
    transform->SetLocalScale({2.0f, 1.0f, 1.0f});

    Engine::Bounds crop = Animator().Crop();
    EXPECT_EQ(crop.Min(), Engine::Vector3(7.0f, 3.0f, 3.0f));
    EXPECT_EQ(crop.Max(), Engine::Vector3(13.0f, 7.0f, 3.0f));
    PelkEngine::MeshAnimatorCropMediator* mediator = Animator().CropMediator();
    // Asking for the crop above is what brought the mediator up to date.
    EXPECT_TRUE(mediator->IsValid());
    EXPECT_EQ(mediator->Animator(), &Animator());

    transform->SetLocalPosition({0.0f, 0.0f, 1.0f});
    // Moving the transform is enough to make the mediator stale; the next call to Crop works it
    // out anew, giving x from 0 - 2 * 1.5 = -3.
    EXPECT_FALSE(mediator->IsValid());
    crop = Animator().Crop();
    EXPECT_EQ(crop.Min(), Engine::Vector3(-3.0f, -2.0f, 1.0f));

    Animator().SetAnimation(nullptr);
    EXPECT_EQ(Animator().Crop(), Engine::Bounds());
}

TEST(MeshAssetTest, CropPlacesTheAnchorAtTheOriginAndBoundsComeFromTheMesh) {
    MeshAsset asset;
    // The lower corner is minus anchor times size: -0.5 * 2 = -1 and -0.5 * 4 = -2. With the
    // anchor (0, 1) used further down it is (0, -4).
    asset.SetAnchorPoint({0.5f, 0.5f});
    asset.SetContentSize({2.0f, 4.0f});
    EXPECT_EQ(asset.Crop().Min(), Engine::Vector3(-1.0f, -2.0f, 0.0f));
    EXPECT_EQ(asset.Crop().Max(), Engine::Vector3(1.0f, 2.0f, 0.0f));
    asset.SetAnchorPoint({0.0f, 1.0f});
    EXPECT_EQ(asset.Crop().Min(), Engine::Vector3(0.0f, -4.0f, 0.0f));
    EXPECT_EQ(asset.Crop().Max(), Engine::Vector3(2.0f, 0.0f, 0.0f));

    EXPECT_EQ(asset.Bounds(), Engine::Bounds());
    // An asset without a mesh and a null asset both convert to no mesh, so callers need not tell
    // them apart.
    EXPECT_FALSE(MeshAsset::ToMesh(&asset));
    EXPECT_FALSE(MeshAsset::ToMesh(nullptr));
    asset.SetMesh(Engine::Mesh::Create({{2, 2, 0}, {4, 2, 0}, {2, 3, 0}}, {0, 1, 2}));
    EXPECT_EQ(asset.Bounds().Min(), Engine::Vector3(2, 2, 0));
    EXPECT_EQ(MeshAsset::ToMesh(&asset), asset.Mesh());

    // The animation's union keeps the origin inside.
    MeshAnimationAsset animation;
    // With no meshes there is nothing to divide the duration by, and the interval is 0.
    EXPECT_EQ(animation.Interval(), 0.0f);
    // The null entry checks that the union passes over missing frames.
    animation.SetMeshes({std::make_shared<MeshAsset>(asset), nullptr});
    animation.RecalculateBounds();
    // The mesh alone starts at (2, 2, 0); the origin pulls the minimum down to zero while the
    // maximum stays at (4, 3, 0).
    EXPECT_EQ(animation.Bounds().Min(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(animation.Bounds().Max(), Engine::Vector3(4, 3, 0));
}

TEST(MeshAudioAssetTest, BindsClipsToFramesOnce) {
    auto clip = Engine::AudioClip::Create("a", std::vector<float>(10, 0.0f), 1, 48000);
    auto other = Engine::AudioClip::Create("b", std::vector<float>(10, 0.0f), 1, 48000);
    MeshAudioAsset audio;
    EXPECT_TRUE(audio.AddAudioClip(3, clip));
    // The same clip on the same frame is refused and reported with false; a different clip on that
    // frame is appended after it.
    EXPECT_FALSE(audio.AddAudioClip(3, clip));
    EXPECT_TRUE(audio.AddAudioClip(3, other));
    EXPECT_THAT(audio.GetFrames(), ::testing::ElementsAre(3));
    EXPECT_FALSE(audio.GetAudioClips(4));
    EXPECT_THAT(*audio.GetAudioClips(3), ::testing::ElementsAre(clip, other));

    EXPECT_FALSE(audio.RemoveAudioClip(4, clip));
    EXPECT_TRUE(audio.RemoveAudioClip(3, clip));
    EXPECT_FALSE(audio.RemoveAudioClip(3, clip));
    EXPECT_TRUE(audio.RemoveAudioClip(3, other));
    // Removing the last clip of a frame removes the frame and its binding too, so no empty binding
    // stays behind.
    EXPECT_TRUE(audio.GetFrames().empty());
    EXPECT_TRUE(audio.BindingList().empty());

    // Frames are added out of order to show that both the frame list and the binding list come out
    // sorted.
    for (int frame : {9, 2, 5})
        audio.AddAudioClip(frame, clip);
    EXPECT_THAT(audio.GetFrames(), ::testing::ElementsAre(2, 5, 9));
    ASSERT_EQ(audio.BindingList().size(), 3u);
    EXPECT_EQ(audio.BindingList()[0].m_Frame, 2);

    // The index is built from the saved list; a later binding of a frame wins.
    audio.SetBindingList({{{clip}, 7}, {{other}, 1}, {{other}, 7}});
    EXPECT_THAT(audio.GetFrames(), ::testing::ElementsAre(1, 7));
    EXPECT_THAT(*audio.GetAudioClips(7), ::testing::ElementsAre(other));
    audio.Clear();
    EXPECT_TRUE(audio.GetFrames().empty());
}

// The lookup goes by text, so a missing or renamed registration would compile and show itself just
// at run time.
TEST(MeshLegacyTypesTest, TypesAreRegisteredUnderTheirFullNames) {
    for (const char* name : {"PelkEngine.MeshAsset", "PelkEngine.MeshAnimationAsset", "PelkEngine.MeshAudioAsset",
                             "PelkEngine.MeshAudioAssetBinding", "PelkEngine.MeshAnimator",
                             "PelkEngine.MeshAnimatorDelegate", "PelkEngine.MeshSet", "PelkEngine.MeshLoader"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Engine::Type::Find(name));
    }
}

} // namespace

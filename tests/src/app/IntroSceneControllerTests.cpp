/*
 * Plays the intro scene with a small animation and a short brand sound, and checks when it moves
 * on to the title. SetUp writes the scenes; Rig then gives the running intro controller its
 * animator, clip and brand frame, and keeps the recorder that notes the animator's notifications
 * as text. The navigation starts either at the end of the animation or at a touch, and both go
 * through the same navigator, so several tests let them meet while it is busy. Sound is checked
 * through the brand player and the listener's volume.
 */
#include "MeshTestSupport.h"
#include "ShellTest.h"

#include "src/app/IntroSceneController.h"
#include "src/audio/AudioManager.h"
#include "src/touch/SingleTouchHandler.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/audio/AudioListener.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"

ENGINE_TYPE(ShellTest::SlowTransition, "ShellTest.SlowTransition") {
    type.Base<PelkNavigation::SceneTransition>();
}

namespace ShellTest {
namespace {

using PelkApp::IntroSceneController;

class IntroTest : public ShellFixture {
public:
    void SetUp() override {
        ShellFixture::SetUp();
        Engine::Screen::SetDpi(160);
        WriteScene("Intro", Engine::Format(R"({{"name": "IntroRoot", "components": [{{"type":
            "PelkApp.IntroSceneController", "fields": {{"NextScene": {{"Guid": "{0}"}},
            "ShouldPreloadNextScene": true}}}}]}})",
                                           TitleGuid));
        WritePlainScene("Title");
        WritePlainScene("Boot");
        // 4800 samples at 48000 per second make a mono clip of a tenth of a second.
        m_Clip = Engine::AudioClip::Create("Brand", std::vector<float>(4800, 0.2f), 1, 48000);
    }

    // The intro as the first scene, with an animation of `frames` frames at 10 per second.
    IntroSceneController* BootIntro(int frames, int brandFrame) {
        BootWith("Intro");
        return Rig(frames, brandFrame);
    }

    // Needs the intro scene to be loaded already, since it looks up the controller there. The
    // brand frame is set after the animator because the animation's length bounds it: 40 with six
    // frames reads back as 5, and 4 without an animator reads back as 0.
    IntroSceneController* Rig(int frames, int brandFrame) {
        auto* intro = dynamic_cast<IntroSceneController*>(Navigator()->GetSceneController(Intro()));
        MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(frames, 1, 10), "Logo");
        rig.object->GetTransform()->SetParent(intro->GetTransform(), false);
        intro->SetIntroAnimator(rig.animator);
        intro->SetBrandAudio(m_Clip);
        intro->SetBrandAudioFrame(brandFrame);
        m_Recorder = rig.recorder;
        return intro;
    }

    void Tap(int finger) {
        Engine::InputSubsystem::Current().FingerDown(finger, {100, 100});
        Step();
        Engine::InputSubsystem::Current().FingerUp(finger, {100, 100});
        Step();
    }

    // The binding is how the intro receives touches, so its absence shows that the intro has
    // stopped listening.
    bool Registered(IntroSceneController* intro) {
        return PelkTouch::TouchDispatcher::Instance()->GetSingleTouchHandler()->GetBinding(intro) != nullptr;
    }

    Engine::Asset<Engine::AudioClip> m_Clip;
    MeshTest::Recorder* m_Recorder = nullptr;
};

TEST_F(IntroTest, PlaysWithTheBrandSoundAndMovesOnAtTheEnd) {
    IntroSceneController* intro = BootIntro(6, 0);
    const Engine::Ref<IntroSceneController> introRef = intro;
    Step();
    // Either answer will do: after one frame the preload may still be waiting in the queue or
    // already running.
    EXPECT_EQ(CountLogs(Engine::LogType::Log, std::string("this.NextScene.Guid: ") + TitleGuid), 1u);
    // The title is preloaded from the start.
    EXPECT_TRUE(Navigator()->SceneIsQueuedForLoading(Title()) || Navigator()->SceneIsLoading(Title()));
    ASSERT_NE(intro->BrandAudioPlayer(), nullptr);
    EXPECT_TRUE(intro->BrandAudioPlayer()->IsPlaying());
    EXPECT_EQ(intro->BrandAudioPlayer()->Source()->Clip(), m_Clip);
    EXPECT_NE(intro->GetTransform()->Find("BrandAudio"), nullptr);

    // Six frames at 10 per second last 0.6 s, about 36 engine frames, so a limit of 60 leaves
    // room. The last frame has index 5, hence "Stop 5".
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsBusy(); }, 60));
    EXPECT_EQ(m_Recorder->Texts().back(), "Stop 5");
    EXPECT_EQ(Navigator()->TargetScene(), Title());
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Title");
    EXPECT_FALSE(introRef);
    // Leaving at the end keeps the sound up.
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);
}

struct BrandCase {
    int brandFrame;
    int expectedFrame;
    const char* notification;
};

class IntroBrandTest : public IntroTest, public ::testing::WithParamInterface<BrandCase> {};

TEST_P(IntroBrandTest, TheBrandSoundWaitsForItsFrameAndPlaysOnce) {
    IntroSceneController* intro = BootIntro(6, GetParam().brandFrame);
    EXPECT_EQ(intro->BrandAudioFrame(), GetParam().expectedFrame);
    ASSERT_TRUE(StepUntil([&] { return intro->BrandAudioPlayer() != nullptr; }, 60));
    EXPECT_EQ(m_Recorder->Texts().back(), GetParam().notification);
    PelkAudio::AudioPlayer* player = intro->BrandAudioPlayer();
    // A second request must keep the first player; the count below includes inactive children, so
    // a spare one would be noticed.
    intro->PlayBrandAudio();
    EXPECT_EQ(intro->BrandAudioPlayer(), player);
    EXPECT_EQ(intro->GetGameObject()->GetComponentsInChildren<PelkAudio::AudioPlayer>(true).size(), 1u);
}

// Frame 0 plays at the animator's start; a later frame at the jump to it; one past the end is clamped.
INSTANTIATE_TEST_SUITE_P(Frames, IntroBrandTest,
                         ::testing::Values(BrandCase{0, 0, "Play 0 playing"}, BrandCase{3, 3, "Jump 3 playing"},
                                           BrandCase{40, 5, "Jump 5 playing"}));

TEST_F(IntroTest, ATouchMovesOnAtOnceAndFadesTheSoundOut) {
    // Sixty frames at 10 per second last six seconds, far longer than the 44 engine frames stepped
    // here, so it must be the touch that moves on.
    IntroSceneController* intro = BootIntro(60, 0);
    Step(3);
    ASSERT_TRUE(Registered(intro));
    Engine::InputSubsystem::Current().FingerDown(0, {100, 100});
    Step();
    EXPECT_TRUE(Navigator()->IsBusy());
    EXPECT_EQ(Navigator()->TargetScene(), Title());
    EXPECT_FALSE(Registered(intro));
    Step(40);
    EXPECT_EQ(Engine::AudioListener::Volume(), 0.0f);
    EXPECT_EQ(CurrentSceneName(), "Title");
}

// The intro arrives through a slow transition: touches during it are refused and change nothing; once the
// navigator is ready the next touch moves on. The animation's end meanwhile keeps retrying until the intro goes.
TEST_F(IntroTest, TouchesWhileTheNavigatorIsBusyAreRefusedUntilItIsReady) {
    BootWith("Boot");
    auto* in = Engine::GameObject::Create("Slow")->AddComponent<SlowTransition>();
    Navigator()->NavigateToScene(Intro(), nullptr, in, nullptr, true, false);
    ASSERT_TRUE(StepUntil([&] { return Navigator()->GetSceneController(Intro()) != nullptr; }));
    // The controller exists while the transition is still running, so the animation and sound are
    // attached before the navigator becomes ready.
    IntroSceneController* intro = Rig(60, 0);
    ASSERT_TRUE(StepUntil([&] { return intro->GetGameObject()->ActiveInHierarchy() && intro->BrandAudioPlayer(); }));
    ASSERT_TRUE(Navigator()->IsBusy());

    Tap(0);
    EXPECT_TRUE(Navigator()->IsBusy());
    EXPECT_EQ(Navigator()->TargetScene(), Intro());
    // A refused touch keeps the binding. If the intro let go of it here, the later tap could not
    // move on.
    EXPECT_TRUE(Registered(intro));
    EXPECT_EQ(Engine::AudioListener::Volume(), 1.0f);

    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Intro");
    Tap(1);
    EXPECT_EQ(Navigator()->TargetScene(), Title());
    EXPECT_FALSE(Registered(intro));
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Title");
}

TEST_F(IntroTest, TheEndRetriesWhileATouchStartedNavigationRuns) {
    // Three frames at 10 per second end after about 18 engine frames, while the touch in the
    // second frame has already started the navigation. The end's retries must pass without a
    // warning.
    IntroSceneController* intro = BootIntro(3, 0);
    const Engine::Ref<IntroSceneController> introRef = intro;
    Step();
    Engine::InputSubsystem::Current().FingerDown(0, {100, 100});
    Step();
    ASSERT_TRUE(Navigator()->IsBusy());
    ASSERT_TRUE(StepUntil([&] { return !introRef; }));
    EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(CurrentSceneName(), "Title");
}

TEST_F(IntroTest, WithoutAnAnimatorTheFrameIsZero) {
    BootWith("Intro");
    auto* intro = dynamic_cast<IntroSceneController*>(Navigator()->GetSceneController(Intro()));
    intro->SetBrandAudioFrame(4);
    EXPECT_EQ(intro->BrandAudioFrame(), 0);
    // With no animator there is no end to wait for: half a second later the intro is still there
    // and has played nothing.
    Step(30);
    EXPECT_EQ(CurrentSceneName(), "Intro");
    EXPECT_EQ(intro->BrandAudioPlayer(), nullptr);
}

} // namespace
} // namespace ShellTest

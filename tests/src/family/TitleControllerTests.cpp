/*
 * Takes two title controllers through start, hand-over and replay, using real mesh animators.
 * SetUp hangs an intro, a loop and a multiplexer on one title object; each test then adds a
 * controller, gives it the animators and steps in tenths of a second, one animation frame at a
 * time. The Gumbry controller hands over through a stop callback that works once, while the
 * Ruxmoor one goes back to its idle after each intro. Where enabling matters, the title is kept
 * inactive until the controller has its animators.
 */
#include "EngineTest.h"
#include "MeshTestSupport.h"

#include "src/family/gumbry/GumbryTitleController.h"
#include "src/family/ruxmoor/TitleScreenAnimationController.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/mesh/MeshAnimatorObserver.h"

#include "engine/core/GameObject.h"

using Engine::GameObject;
using PelkMesh::MeshAnimator;
using PelkMesh::MeshAnimatorMultiplexer;

namespace {

// A title object with a multiplexer over an intro (3 frames at 10 fps, once) and a second animator that loops.
class TitleControllerTest : public Support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Title = GameObject::Create("Title");
        m_Intro = Child("Intro", false);
        m_Loop = Child("Loop", true);
        m_Mux = m_Title->AddComponent<MeshAnimatorMultiplexer>();
    }
    // Both children get the same three frames; only the loop flag sets them apart, so the intro
    // stops by itself and the other plays until told to stop.
    MeshAnimator* Child(const char* name, bool loop) {
        MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 10), name);
        rig.object->GetTransform()->SetParent(m_Title->GetTransform(), false);
        rig.animator->SetIsLoop(loop);
        return rig.animator;
    }
    // Steps 0.1 s frames until the animator stops playing; false after `limit` frames.
    bool RunUntilStopped(MeshAnimator* animator, int limit = 20) {
        // An animator that is already stopped takes no step and counts as a success. The limit
        // keeps a looping one from holding the test forever; the intro needs only a few of the 20
        // frames.
        for (int i = 0; i < limit && animator->IsPlaying(); ++i)
            StepWithDelta(0.1);
        return !animator->IsPlaying();
    }

    GameObject* m_Title = nullptr;
    MeshAnimator* m_Intro = nullptr;
    MeshAnimator* m_Loop = nullptr;
    MeshAnimatorMultiplexer* m_Mux = nullptr;
};

TEST_F(TitleControllerTest, GumbryPlaysTheIntroOnceThenTheLoop) {
    m_Mux->Solo(m_Intro); // as authored: the intro is the current animator, not yet playing
    // Enabling is what starts the intro here. On an active title the controller would be enabled
    // as soon as it was added, before SetClips had run.
    m_Title->SetActive(false);
    auto* controller = m_Title->AddComponent<GumbryTitleController>();
    controller->SetClips(m_Intro, m_Loop);
    m_Title->SetActive(true);
    EXPECT_EQ(controller->Mux(), m_Mux) << "found on its own object";
    EXPECT_TRUE(m_Intro->IsPlaying());
    StepWithDelta(0.1); // starts: observers on both animators
    EXPECT_NE(m_Intro->GetComponent<PelkMesh::MeshAnimatorObserver>(), nullptr);
    EXPECT_NE(m_Loop->GetComponent<PelkMesh::MeshAnimatorObserver>(), nullptr);

    ASSERT_TRUE(RunUntilStopped(m_Intro));
    EXPECT_TRUE(m_Loop->IsPlaying());
    EXPECT_EQ(m_Mux->Animator(), m_Loop);
    EXPECT_FALSE(m_Intro->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(m_Intro->GetComponent<PelkMesh::MeshAnimatorObserver>()->StopDelegate()) << "cleared on first stop";

    // A later stop of the loop starts nothing; enabling again while nothing plays replays only the intro.
    m_Loop->Stop();
    // One frame more, so that a start wrongly triggered by the stop would have time to show.
    StepWithDelta(0.1);
    EXPECT_FALSE(m_Intro->IsPlaying());
    EXPECT_FALSE(m_Loop->IsPlaying());
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_TRUE(m_Intro->IsPlaying());
    ASSERT_TRUE(RunUntilStopped(m_Intro));
    StepWithDelta(0.1);
    EXPECT_FALSE(m_Loop->IsPlaying()) << "the stop callbacks are set only once";
}

TEST_F(TitleControllerTest, GumbryWithoutACurrentAnimatorOrMultiplexerPlaysNothing) {
    // Solo is not called here, so the multiplexer has no current animator and the controller has
    // nothing to start, even though both clips are set.
    m_Title->SetActive(false);
    auto* controller = m_Title->AddComponent<GumbryTitleController>(); // the multiplexer shows nothing yet
    controller->SetClips(m_Intro, m_Loop);
    m_Title->SetActive(true);
    StepWithDelta(0.1);
    EXPECT_FALSE(m_Intro->IsPlaying());

    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<GumbryTitleController>();
    StepWithDelta(0.1);
    // The count covers the whole test, so exactly one also shows that the first controller, which
    // has a multiplexer, did not give this warning.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "no multiplexer"), 1u);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(TitleControllerTest, RuxmoorIntroReturnsToTheIdleAndAReactionReplaysIt) {
    m_Title->SetActive(false);
    auto* controller = m_Title->AddComponent<Ruxmoor::TitleScreen::TitleScreenAnimationController>();
    controller->SetAnimators(m_Mux, m_Intro, m_Loop);
    m_Title->SetActive(true);
    // Unlike the Gumbry controller, this one waits for its first frame, so the intro must still be
    // idle straight after activation.
    EXPECT_FALSE(m_Intro->IsPlaying()) << "the intro starts with the component";
    StepWithDelta(0.1);
    EXPECT_TRUE(m_Intro->IsPlaying());
    EXPECT_EQ(m_Intro->CurrentIndex(), 0);

    ASSERT_TRUE(RunUntilStopped(m_Intro));
    // The idle gets one more frame after the intro stops to take over.
    StepWithDelta(0.1);
    EXPECT_TRUE(m_Loop->IsPlaying()) << "idle after the intro";

    // Lets the idle run a little, so that the reaction has to interrupt an animator in mid-play.
    StepWithDelta(0.1);
    controller->Play_React();
    EXPECT_TRUE(m_Intro->IsPlaying());
    EXPECT_EQ(m_Intro->CurrentIndex(), 0) << "from frame 0";
    EXPECT_FALSE(m_Loop->IsPlaying());
    ASSERT_TRUE(RunUntilStopped(m_Intro));
    StepWithDelta(0.1);
    EXPECT_TRUE(m_Loop->IsPlaying()) << "back to the idle";
}

TEST_F(TitleControllerTest, RuxmoorWithoutItsAnimatorsSaysSoAndPlaysNothing) {
    auto* controller = m_Title->AddComponent<Ruxmoor::TitleScreen::TitleScreenAnimationController>();
    // The title is already active, but the controller does not look for its animators until the
    // first step, so they can still be set here.
    controller->SetAnimators(m_Mux, nullptr, m_Loop);
    StepWithDelta(0.1);
    controller->Play_Idle();
    EXPECT_TRUE(m_Loop->IsPlaying()) << "the idle needs only the multiplexer";
    controller->Play_React();
    // One warning comes from the start and one from Play_React; Play_Idle between them adds none.
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "intro animator is missing"), 2u);
}

} // namespace

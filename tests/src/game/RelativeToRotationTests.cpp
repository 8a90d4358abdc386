/*
 * Drives a spinner's current rotation speed by hand and checks the two components that follow it:
 * one picks which of the child mesh animations plays, the other sets the volume and pitch of an
 * audio source. Each test sets a speed, steps frames and reads the multiplexer's current key or
 * the source. Both followers go by the size of the speed and ignore its sign.
 */
#include "MapTest.h"
#include "MeshTestSupport.h"

#include "src/game/RelativeToRotationAnimationController.h"
#include "src/game/RelativeToRotationAudioVolumePitchModifier.h"
#include "src/game/interactive/InteractiveObjectRotateOnCollision.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Aerivo::Interactive::InteractiveObjectRotateOnCollision;
using Engine::GameObject;

// The pointers stay null until MakeAnimatedBall has run, and Current() needs the multiplexer, so
// the animation tests call it first. The audio tests build their own object.
class RelativeToRotationTest : public Support::MapTest {
public:
    GameObject* ball = nullptr;
    InteractiveObjectRotateOnCollision* spinner = nullptr;
    PelkMesh::MeshAnimatorMultiplexer* multiplexer = nullptr;

    // A spinner with a multiplexer over "Idle", "In", "Loop" and "Out" (each 3 frames at 30 per second, "Loop"
    // looping) and the animation follower; "Idle" is playing.
    void MakeAnimatedBall(const char* firstName = "Idle") {
        ball = GameObject::Create("Ball");
        // Kept inactive while it is put together, so the components first become active when the
        // child rigs, the multiplexer and its link to the follower are all in place.
        ball->SetActive(false);
        spinner = ball->AddComponent<InteractiveObjectRotateOnCollision>();
        for (const char* name : {firstName, "In", "Loop", "Out"}) {
            // Three frames at 30 a second last a tenth of a second, which the ten-step waits in
            // the tests are meant to outlast.
            MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(3, 1, 30, name), name);
            rig.animator->SetIsLoop(std::string(name) == "Loop");
            rig.object->GetTransform()->SetParent(ball->GetTransform(), false);
        }
        multiplexer = ball->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        ball->AddComponent<Aerivo::RelativeToRotationAnimationController>()->SetMultiplexer(multiplexer);
        ball->SetActive(true);
        multiplexer->Play(multiplexer->GetAnimator(firstName));
    }
    // Gives "none" when the multiplexer has no key for its current animator, so a mismatch shows
    // up as readable text.
    std::string Current() { return multiplexer->GetKey(multiplexer->Animator()).value_or("none"); }
};

TEST_F(RelativeToRotationTest, TheAnimationFollowsTheSpinThroughInLoopOutAndIdle) {
    MakeAnimatedBall();
    Step();
    EXPECT_EQ(Current(), "Idle");
    // Going from rest to a spin passes through "In" first, and "Loop" follows only when "In" has
    // played out.
    spinner->SetCurrentRotationSpeed(100);
    Step();
    EXPECT_EQ(Current(), "In");
    Step(2);
    EXPECT_EQ(Current(), "In") << "a running In finishes";
    Step(10);
    EXPECT_EQ(Current(), "Loop");
    Step(30);
    EXPECT_EQ(Current(), "Loop") << "and Loop goes on";
    // The ball is still turning at 20, but that is too slow to count as spinning, so "Loop" is
    // left without a full stop.
    spinner->SetCurrentRotationSpeed(20);
    Step();
    EXPECT_EQ(Current(), "Out");
    Step(10);
    EXPECT_EQ(Current(), "Idle");
}

TEST_F(RelativeToRotationTest, AStopDuringInGoesStraightToOutAndAStartDuringOutToIn) {
    MakeAnimatedBall();
    // A negative speed starts "In" just as a positive one does.
    spinner->SetCurrentRotationSpeed(-100);
    Step();
    ASSERT_EQ(Current(), "In");
    // The change of speed is acted on in the next frame, without waiting for the running "In" or
    // "Out" to end.
    spinner->SetCurrentRotationSpeed(0);
    Step();
    EXPECT_EQ(Current(), "Out");
    spinner->SetCurrentRotationSpeed(50);
    Step();
    EXPECT_EQ(Current(), "In");
}

// "In", "Loop" and "Out" are there to be chosen, yet with "Wave" playing the follower leaves the
// multiplexer alone at any of these speeds.
TEST_F(RelativeToRotationTest, AnAnimatorOfNoneOfTheFourNamesIsNeverSwitched) {
    MakeAnimatedBall("Wave");
    for (float speed : {100.0f, 0.0f, 100.0f}) {
        spinner->SetCurrentRotationSpeed(speed);
        Step(10);
        EXPECT_EQ(Current(), "Wave") << speed;
    }
}

TEST_F(RelativeToRotationTest, VolumeAndPitchFollowTheSpinUpToTheirBounds) {
    GameObject* fan = GameObject::Create("Fan");
    auto* fanSpinner = fan->AddComponent<InteractiveObjectRotateOnCollision>();
    auto* source = fan->AddComponent<Engine::AudioSource>();
    auto* modifier = fan->AddComponent<Aerivo::RelativeToRotationAudioVolumePitchModifier>();
    modifier->SetAudio(source);
    // Keeps the fastest case, 1500, within the spinner's own limit.
    fanSpinner->SetMaxRotationSpeed(2000);
    struct Case {
        float speed, volume, pitch;
    };
    // Full volume is reached at 500. Speed 250 gives 250 / 500 = 0.5 for both, 750 gives pitch 1.5
    // with the volume held at 1, and 1500 would give 3 but the pitch stops at 2.
    for (const Case& c : {Case{0, 0, 0}, Case{250, 0.5f, 0.5f}, Case{-500, 1, 1}, Case{750, 1, 1.5f}, Case{1000, 1, 2},
                          Case{1500, 1, 2}}) {
        fanSpinner->SetCurrentRotationSpeed(c.speed);
        Step();
        EXPECT_FLOAT_EQ(source->Volume(), c.volume) << c.speed;
        EXPECT_FLOAT_EQ(source->Pitch(), c.pitch) << c.speed;
    }
}

TEST_F(RelativeToRotationTest, AZeroFullVolumeSpeedCountsAnySpinAsFullAndKeepsVolumeAndPitchFinite) {
    GameObject* fan = GameObject::Create("Fan");
    auto* fanSpinner = fan->AddComponent<InteractiveObjectRotateOnCollision>();
    auto* source = fan->AddComponent<Engine::AudioSource>();
    auto* modifier = fan->AddComponent<Aerivo::RelativeToRotationAudioVolumePitchModifier>();
    modifier->SetAudio(source);
    // With zero as the divisor, a resting spinner would give 0 / 0 and a turning one an infinite
    // ratio. Rest has to read as 0, and even speed 1 as the upper bounds, 1 and 2.
    modifier->SetFullVolumeRotationSpeed(0);
    fanSpinner->SetMaxRotationSpeed(2000);
    struct Case {
        float speed, volume, pitch;
    };
    // The closing zero shows that the sound falls silent again after having been at its bounds.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 2}, Case{-300, 1, 2}, Case{0, 0, 0}}) {
        fanSpinner->SetCurrentRotationSpeed(c.speed);
        Step();
        EXPECT_FLOAT_EQ(source->Volume(), c.volume) << c.speed;
        EXPECT_FLOAT_EQ(source->Pitch(), c.pitch) << c.speed;
    }
}

} // namespace

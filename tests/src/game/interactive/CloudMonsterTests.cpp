/*
 * Checks the cloud monster's flinch on small hand-made rigs: a shot squashes the cloud at once
 * and, where a "Hit" animation exists, moves it from Idle to Hit until that animation is far
 * enough along. MakeMonster builds the object and runs its first frame, the tests call OnShotHit
 * directly, and Step then moves the animation and the squash on. The fixture's multiplexer pointer
 * belongs to the monster made last, and Showing reads through it.
 */
#include "InteractiveTest.h"
#include "MeshTestSupport.h"

#include "src/game/interactive/CloudMonster.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/mesh/MeshAnimatorObserver.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Aerivo::Interactive::CloudMonster;
using State = CloudMonster::CloudMonsterState;
using InteractiveTest::GameObject;
using InteractiveTest::Vector3;

// A cloud monster at the origin with an "Animation" child whose multiplexer keys a looping 4-frame "Idle" and a "Hit"
// of `hitFrames` frames, at 30 frames a second (one frame every other step); with no frames it has no "Hit", and
// below that no multiplexer.
class CloudMonsterTest : public InteractiveTest::InteractiveTest {
public:
    // The rigs are parented before the multiplexer is added, and the multiplexer before the
    // monster and its first step, so that the first update finds the whole set. A count of 50
    // gives both animations, 0 gives "Idle" alone and -1 gives no multiplexer.
    CloudMonster* MakeMonster(int hitFrames = 50) {
        GameObject* object = GameObject::Create("CloudMonster");
        // Tests call this in loops and destroy the monster of the round before, so a pointer kept
        // from that round would dangle.
        multiplexer = nullptr;
        if (hitFrames >= 0) {
            GameObject* animation = GameObject::Create("Animation");
            animation->GetTransform()->SetParent(object->GetTransform(), false);
            MeshTest::Rig idle = MeshTest::MakeRig(MeshTest::MakeAnimation(4, 1, 30), CloudMonster::ANIM_IDLE);
            idle.animator->SetIsLoop(true);
            idle.object->GetTransform()->SetParent(animation->GetTransform(), false);
            if (hitFrames > 0) {
                MeshTest::Rig hit =
                    MeshTest::MakeRig(MeshTest::MakeAnimation(hitFrames, 1, 30), CloudMonster::ANIM_HIT);
                hit.object->GetTransform()->SetParent(animation->GetTransform(), false);
            }
            multiplexer = animation->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        }
        auto* monster = object->AddComponent<CloudMonster>();
        Step();
        return monster;
    }
    std::string Showing() const {
        PelkMesh::MeshAnimator* current = multiplexer ? multiplexer->Animator() : nullptr;
        return current ? multiplexer->GetKey(current).value_or("?") : "none";
    }
    // Not owned: it goes with the monster's object, and is null for a monster made with a negative
    // frame count.
    PelkMesh::MeshAnimatorMultiplexer* multiplexer = nullptr;
};

TEST_F(CloudMonsterTest, FirstUpdateListensToEveryAnimatorAndIdles) {
    CloudMonster* monster = MakeMonster();
    EXPECT_EQ(monster->State(), State::Idle);
    EXPECT_EQ(Showing(), "Idle");
    EXPECT_TRUE(multiplexer->Animator()->IsPlaying());
    // Goes through the "Hit" animator as well as the one playing, since the monster must hear of
    // its frames later without hooking up again.
    for (const auto& animator : multiplexer->Animators()) {
        auto* observer = animator->GetComponent<PelkMesh::MeshAnimatorObserver>();
        ASSERT_NE(observer, nullptr) << animator->GetGameObject()->Name();
        EXPECT_TRUE(observer->PlayDelegate() && observer->JumpDelegate() && observer->StopDelegate());
    }
    EXPECT_EQ(monster->Transform(), monster->GetTransform());
}

// The squash of its own, else a 10 % one added to the monster's object.
TEST_F(CloudMonsterTest, TheSquashIsTheCloudsOwnOrAGentleOneAddedToIt) {
    CloudMonster* monster = MakeMonster();
    PelkUtils::BounceScaleBehaviour* added = monster->Bounce();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetGameObject(), monster->GetGameObject());
    EXPECT_EQ(added->AmplitudeInPercent, 10.0f);
    EXPECT_EQ(added->Strength, 0.2f);
    EXPECT_EQ(added->Damping, 0.2f);
    EXPECT_EQ(added->DurationInFrames, 60);
    // Asking again returns the squash already added and does not stack a second one.
    EXPECT_EQ(monster->Bounce(), added);

    CloudMonster* other = MakeMonster();
    // The multiplexer is by now the second monster's, so this squash sits on the "Animation" child
    // of `other` before its Bounce is first asked for.
    auto* own = multiplexer->GetGameObject()->AddComponent<PelkUtils::BounceScaleBehaviour>();
    EXPECT_EQ(other->Bounce(), own) << "one among its children";
    EXPECT_EQ(other->GetComponents<PelkUtils::BounceScaleBehaviour>().size(), 0u);
}

// A bullet squashes it and plays "Hit" from frame 18; it idles again at frame 39, or when a shorter "Hit" ends.
TEST_F(CloudMonsterTest, ABulletSquashesItAndPlaysItsHitUntilFrame39OrTheEnd) {
    // With 50 frames the animation passes frame 39 and is cut short there. With 30 its last index
    // is 29, so it ends before 39 is reached.
    for (int hitFrames : {50, 30}) {
        SCOPED_TRACE(hitFrames);
        CloudMonster* monster = MakeMonster(hitFrames);
        monster->OnShotHit(nullptr);
        EXPECT_EQ(monster->State(), State::Hit);
        EXPECT_EQ(Showing(), "Hit");
        PelkMesh::MeshAnimator* hit = multiplexer->Animator();
        EXPECT_EQ(hit->CurrentIndex(), 18);
        // No step has run since the shot, so the full 10 % shows at once: 1 - 0.1 = 0.9.
        EXPECT_EQ(monster->GetTransform()->LocalScale(), Vector3(0.9f, 0.9f, 0.9f)) << "squashed";

        // Ten steps are about five animation frames, which brings it to around 23. That is short
        // of both 29 and 39, so the second shot still falls within the flinch.
        Step(10);
        const int frame = hit->CurrentIndex();
        EXPECT_GT(frame, 18);
        monster->OnShotHit(nullptr);
        EXPECT_EQ(hit->CurrentIndex(), frame) << "a hit while flinching does not restart it";

        const int lastShown = hitFrames == 50 ? 39 : hitFrames - 1;
        int frames = 0;
        while (monster->State() == State::Hit && frames++ < 120)
            Step();
        EXPECT_EQ(monster->State(), State::Idle);
        // The pointer was taken while "Hit" was showing. The multiplexer has gone over to "Idle"
        // by now and would no longer lead to this animator.
        EXPECT_EQ(hit->CurrentIndex(), lastShown);
        EXPECT_EQ(Showing(), "Idle");
        EXPECT_EQ(multiplexer->Animator()->CurrentIndex(), 0);
        EXPECT_TRUE(multiplexer->Animator()->IsPlaying());
        Engine::Object::DestroyImmediate(monster->GetGameObject());
    }
}

// With no "Hit" to wait for the hit is a squash alone, and every bullet squashes again.
TEST_F(CloudMonsterTest, WithoutAHitAnimationABulletOnlySquashes) {
    for (bool withMultiplexer : {false, true}) {
        SCOPED_TRACE(withMultiplexer ? "no Hit key" : "no multiplexer");
        CloudMonster* monster = MakeMonster(withMultiplexer ? 0 : -1);
        for (int shot = 0; shot < 2; ++shot) {
            monster->OnShotHit(nullptr);
            EXPECT_EQ(monster->State(), State::Idle) << shot;
            EXPECT_EQ(monster->GetTransform()->LocalScale(), Vector3(0.9f, 0.9f, 0.9f)) << shot;
            // The squash lasts 60 frames. One step more lets it finish, and the scale must then be
            // exactly one again before the next shot.
            Step(61);
            EXPECT_EQ(monster->GetTransform()->LocalScale(), Vector3::One()) << "sprung back";
        }
        if (withMultiplexer) {
            EXPECT_EQ(Showing(), "Idle");
        }
        Engine::Object::DestroyImmediate(monster->GetGameObject());
    }
}

} // namespace

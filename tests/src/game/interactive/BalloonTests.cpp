/*
 * Follows a balloon from its idle loop to its pop: what may hit it, that one hit counts, and when
 * its object goes away. MakeBalloon builds the object and runs one frame, after which the balloon
 * is idle and has a touch area. A hit moves it to the Hit state until the hit animation ends, or
 * straight to Die when there is nothing to play. Tests hold the object through an Engine::Ref,
 * which turns false once the object is destroyed, where a raw pointer would dangle.
 */
#include "InteractiveTest.h"
#include "MeshTestSupport.h"

#include "src/game/flying/Bullet.h"
#include "src/game/interactive/Balloon.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"
#include "src/touch/TouchAreaObserver.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Aerivo::Interactive::Balloon;
using State = Balloon::BalloonState;
using InteractiveTest::GameObject;

// A balloon at the origin with its 2 x 2 trigger and, unless asked otherwise, an "Animation" child whose
// multiplexer keys the 0.4 s "Idle" and "Hit" animators.
class BalloonTest : public InteractiveTest::InteractiveTest {
public:
    // The children are built before the Balloon is added, and the Step at the end runs its first
    // update. Tests rely on that: state, animator and touch area are set up by then.
    Balloon* MakeBalloon(bool withMultiplexer = true) {
        GameObject* object = MakeTriggerObject("Balloon");
        if (withMultiplexer) {
            animation = GameObject::Create("Animation");
            animation->GetTransform()->SetParent(object->GetTransform(), false);
            // The key also becomes the name of the rig's object, which is how the tests tell which
            // animator is current.
            for (const char* key : {Balloon::ANIM_LOOP, Balloon::ANIM_HIT}) {
                MeshTest::Rig rig = MeshTest::MakeRig(MeshTest::MakeAnimation(4, 1, 10), key);
                rig.object->GetTransform()->SetParent(animation->GetTransform(), false);
            }
            // Added after both rigs are its children, so it can find them from the start.
            animation->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        }
        auto* balloon = object->AddComponent<Balloon>();
        Step();
        return balloon;
    }
    // Delivers a touch straight to the balloon, with no camera or screen position involved. The
    // balloon's touch area must exist already, as it is dereferenced.
    void Tap(Balloon* balloon) {
        auto touch = std::make_shared<PelkTouch::Touch>();
        balloon->OnTouchDown(*balloon->TouchArea(), *touch);
    }
    // Holds the child made by the last MakeBalloon call that asked for one. A call without a
    // multiplexer leaves the old value in place.
    GameObject* animation = nullptr;
};

TEST_F(BalloonTest, FirstUpdateIdlesOnTheLoopAnimatorBehindItsOwnTouchArea) {
    // The tagged camera must exist before the balloon, whose touch area is expected to have it
    // after the first update.
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    Balloon* balloon = MakeBalloon();

    EXPECT_EQ(balloon->State(), State::Idle);
    ASSERT_NE(balloon->CurrentAnimator(), nullptr);
    EXPECT_EQ(balloon->CurrentAnimator()->GetGameObject()->Name(), "Idle");
    EXPECT_TRUE(balloon->CurrentAnimator()->IsPlaying());
    PelkTouch::TouchArea* area = balloon->TouchArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->GetGameObject(), balloon->GetGameObject()) << "on the balloon's own object";
    EXPECT_EQ(area->Priority(), Balloon::TouchPriority);
    EXPECT_EQ(area->Camera(), camera);
    EXPECT_TRUE(area->Enabled());
    auto* observer = balloon->GetComponent<PelkTouch::TouchAreaObserver>();
    ASSERT_NE(observer, nullptr);
    EXPECT_TRUE(static_cast<bool>(observer->TouchDownDelegate));
}

// Only a bullet, a tap or the plane's main collider pops an idle balloon; the wing (any other collider) does not.
TEST_F(BalloonTest, PopsOnABulletATapOrThePlanesMainColliderOnly) {
    struct Case {
        const char* name;
        // Gets the fixture as well as the balloon, because the plane cases move the fixture's
        // plane and not the balloon.
        void (*hit)(BalloonTest&, Balloon*);
        bool pops;
    };
    const Case cases[] = {
        {"bullet", [](BalloonTest&, Balloon* b) { b->OnShotHit(nullptr); }, true},
        {"tap", [](BalloonTest& t, Balloon* b) { t.Tap(b); }, true},
        {"main collider", [](BalloonTest& t, Balloon*) { t.BodyIn(); }, true},
        {"wing", [](BalloonTest& t, Balloon*) { t.WingIn(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves the plane off before the new balloon appears, or a body left there by the previous
        // case could pop it during MakeBalloon's Step.
        Away();
        Balloon* balloon = MakeBalloon();
        Engine::Ref<GameObject> object(balloon->GetGameObject());
        c.hit(*this, balloon);
        EXPECT_EQ(balloon->State(), c.pops ? State::Hit : State::Idle);
        if (c.pops) {
            EXPECT_EQ(balloon->CurrentAnimator()->GetGameObject()->Name(), "Hit");
        }
        Step(30); // past the 0.4 s hit animation
        EXPECT_EQ(static_cast<bool>(object), !c.pops) << "a popped balloon is gone when its animation ends";
        // The wing case leaves its balloon alive, so it is removed here and the Step lets the
        // destruction happen before the next case.
        if (object) Engine::Object::Destroy(object.Get());
        Step();
    }
}

TEST_F(BalloonTest, AHitBalloonIgnoresFurtherHitsAndTapsUntilItsAnimationEnds) {
    Balloon* balloon = MakeBalloon();
    Engine::Ref<GameObject> object(balloon->GetGameObject());
    balloon->OnShotHit(nullptr);
    const float hitAt = balloon->StateStartTime();
    // Time has to pass between the hits, since a restart in the same frame would give the same
    // start time and go unnoticed.
    Step(2);
    balloon->OnShotHit(nullptr);
    Tap(balloon);
    EXPECT_EQ(balloon->State(), State::Hit);
    EXPECT_EQ(balloon->StateStartTime(), hitAt) << "the hit did not restart";
    // Four steps after the first hit the animation is still well short of its 0.4 s.
    Step(2);
    EXPECT_TRUE(object) << "still popping";
}

// With nothing to animate the pop, the balloon dies at once.
TEST_F(BalloonTest, ABalloonWithoutAnActiveAnimationDiesAtOnceWhenHit) {
    for (bool withMultiplexer : {true, false}) {
        SCOPED_TRACE(withMultiplexer ? "inactive animation object" : "no multiplexer");
        Balloon* balloon = MakeBalloon(withMultiplexer);
        if (animation) animation->SetActive(false);
        Engine::Ref<GameObject> object(balloon->GetGameObject());
        balloon->OnShotHit(nullptr);
        // Read before any step, so the balloon must have gone to Die within the hit itself.
        EXPECT_EQ(balloon->State(), State::Die);
        Step();
        EXPECT_FALSE(object);
        // The child was destroyed along with its balloon. The second pass makes no new one, so
        // without this reset its SetActive call would reach a dead object.
        animation = nullptr;
    }
}

// A real shot: a bullet's trigger on a body without gravity, fired from the left, pops the balloon it flies into
// and flies on.
TEST_F(BalloonTest, ABulletFiredAtTheBalloonPopsIt) {
    Balloon* balloon = MakeBalloon();
    Engine::Ref<GameObject> object(balloon->GetGameObject());
    GameObject* shot = GameObject::Create("Bullet");
    shot->GetTransform()->SetPosition({-4, 0, 0});
    auto* shotBody = shot->AddComponent<Engine::Rigidbody2D>();
    shotBody->SetGravityScale(0);
    auto* box = shot->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({0.2f, 0.2f});
    box->SetIsTrigger(true);
    Engine::Ref<Aerivo::Flying::Bullet> bullet(shot->AddComponent<Aerivo::Flying::Bullet>());
    shotBody->SetVelocity({20, 0});
    // The bullet covers the 4 units to the centre in 0.2 s, so 30 frames are ample. Leaving the
    // loop on the first change of state keeps the balloon alive for the check, as its pop has just
    // begun.
    for (int frame = 0; frame < 30 && balloon->State() == State::Idle; ++frame)
        Step();
    EXPECT_EQ(balloon->State(), State::Hit);
    EXPECT_TRUE(bullet) << "the bullet is not used up";
    Step(30);
    EXPECT_FALSE(object) << "popped and gone";
}

} // namespace

/*
 * Places the game's prop templates in a scene and meets them with the plane, to check that their
 * components are present, connected and working together. Place creates the prop, the plane is
 * then set beside it or flown in, and Step lets the contact and what follows play out. Props may
 * already be moving by then, so positions are read just before the plane is aimed at them. Each
 * test ends by requiring that no error was logged, which also catches faulty template data that
 * the other checks would miss.
 */
#include "ContentTest.h"
#include "HeldBundle.h"
#include "InteractiveTest.h"

#include "src/audio/AudioSet.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/interactive/BounceHazard.h"
#include "src/game/interactive/InteractiveObjectCollidableAction.h"
#include "src/game/interactive/InteractiveObjectRotateOnCollision.h"
#include "src/game/interactive/InteractiveObjectStarFallAction.h"
#include "src/game/interactive/MusicNoteEmitterManager.h"
#include "src/game/interactive/MusicNoteObject.h"
#include "src/game/interactive/MusicNotePool.h"
#include "src/game/interactive/ProjectileFall.h"
#include "src/game/interactive/ProjectileFallBounce.h"
#include "src/game/interactive/ProjectileRotator.h"
#include "src/game/interactive/WaterBalloon.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

// The game's props and hazards, placed at the origin and met by the plane.
class PropContentTest : public InteractiveTest::ContentTest {};

TEST_F(PropContentTest, TheRockFallsSpinningAndBouncesOffThePlaneWithItsSound) {
    GameObject* rock = Place("Rock.template");
    ASSERT_NE(rock, nullptr);
    auto* hazard = rock->GetComponent<BounceHazard>();
    ASSERT_NE(hazard, nullptr);
    EXPECT_EQ(hazard->Rigidbody()->Velocity(), Engine::Vector2(0, -5));
    EXPECT_GE(hazard->Rigidbody()->AngularVelocity(), 20);
    EXPECT_TRUE(rock->GetComponentInChildren<PelkMesh::MeshAnimator>()->IsPlaying());
    ASSERT_NE(hazard->Audio(), nullptr);
    EXPECT_NE(hazard->Audio()->CollectionByName("Bounce"), nullptr);
    auto* moment = rock->GetComponent<Aerivo::Moments::MomentTrigger>();
    ASSERT_NE(moment, nullptr);
    ASSERT_TRUE(moment->GetMomentInfo());
    EXPECT_EQ(moment->GetMomentInfo()->Name(), "Bonk");

    plane->SetActualVelocity({10, 0});
    // The rock has been falling since it was placed, so the plane is aimed at its present
    // position. Standing 0.6 to the left of it makes the knock go to the right, the way the plane
    // flies.
    const Vector3 at = rock->GetTransform()->Position();
    plane->GetTransform()->SetPosition({at.x - 0.6f, at.y, 0});
    Step(2);
    EXPECT_TRUE(hazard->HasContactedPlane());
    // More than the plane's own 10, since a slower rock would be caught up with and hit again.
    EXPECT_GT(hazard->Rigidbody()->Velocity().x, 10) << "knocked ahead of the plane";
    EXPECT_NE(hazard->Bounce(), nullptr);
    EXPECT_TRUE(hazard->Audio()->IsPlaying("Bounce"));
    // The plane stands beside the rock for two frames, yet only a single reaction may reach the
    // passengers.
    ASSERT_EQ(plane->reactions.size(), 1u) << "one bonk per contact";
    EXPECT_EQ(plane->reactions[0], std::make_pair(Aerivo::Flying::PassengerReaction::Surprised, false));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(PropContentTest, TheWaterBalloonStopsWhereItTouches) {
    GameObject* balloon = Place("WaterBalloon.template");
    ASSERT_NE(balloon, nullptr);
    auto* hazard = balloon->GetComponent<WaterBalloon>();
    ASSERT_NE(hazard, nullptr);
    const Vector3 at = balloon->GetTransform()->Position();
    EXPECT_LT(at.y, 0) << "falling";
    plane->GetTransform()->SetPosition({at.x - 0.6f, at.y, 0});
    Step(2);
    // The component switches itself off on contact. The position is read only after that, and half
    // a second without the plane must not move the balloon at all, hence the comparison without a
    // tolerance.
    EXPECT_FALSE(hazard->Enabled());
    const Vector3 frozen = balloon->GetTransform()->Position();
    Away();
    Step(30);
    EXPECT_EQ(balloon->GetTransform()->Position(), frozen);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(PropContentTest, TheBallIsPushedAwaySpinsUpAndWhirrsLouderAsItSpins) {
    GameObject* ball = Place("Ball.template");
    ASSERT_NE(ball, nullptr);
    auto* multiplexer = ball->GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    auto* spinner = ball->GetComponent<InteractiveObjectRotateOnCollision>();
    auto* whirr = ball->GetComponent<Engine::AudioSource>();
    ASSERT_TRUE(multiplexer && spinner && whirr);
    EXPECT_EQ(multiplexer->GetKey(multiplexer->Animator()).value_or(""), "Idle");
    EXPECT_EQ(whirr->Volume(), 0) << "silent at rest";

    // Flying right above the ball, the plane drags its top along, which is clockwise, and pushes
    // it downward. The speed enters the spin times 5, so 20 is ample to pass the limit of 20 above
    // which the spinner counts as rotating.
    plane->SetActualVelocity({20, 0});
    plane->GetTransform()->SetPosition({0, 0.8f, 0});
    Step(2);
    auto* collidable = ball->GetComponent<InteractiveObjectCollidableAction>();
    EXPECT_LT(collidable->Velocity().y, 0) << "pushed down, away from the plane above";
    EXPECT_LT(spinner->CurrentRotationSpeed(), -20) << "turned clockwise";
    // One more frame lets the animation and the volume follow the spin that the contact has just
    // set.
    Step();
    EXPECT_EQ(multiplexer->GetKey(multiplexer->Animator()).value_or(""), "In");
    EXPECT_GT(whirr->Volume(), 0);
    // In is only the passage from rest to spinning, and 30 frames must be enough for it to hand
    // over to Loop. The ball has to be spinning still at that point, or it would not be in Loop.
    Step(30);
    EXPECT_EQ(multiplexer->GetKey(multiplexer->Animator()).value_or(""), "Loop");
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(PropContentTest, TheStarIsFlungAlongThePlaneWithItsTrailAndComesBackFullSize) {
    const Vector3 home{0, 3, 0};
    GameObject* star = Place("Star.template", home);
    ASSERT_NE(star, nullptr);
    auto* fall = star->GetComponent<InteractiveObjectStarFallAction>();
    ASSERT_NE(fall, nullptr);
    ASSERT_NE(fall->Trail(), nullptr);
    // The trail that the action drives must be the one on the star itself, not merely some trail.
    EXPECT_EQ(fall->Trail(), star->GetComponent<Aerivo::Flying::Trails::FlightTrailRenderer>());
    EXPECT_NE(fall->TouchArea(), nullptr) << "a tap starts it too";
    EXPECT_TRUE(star->GetComponentInChildren<PelkMesh::MeshAnimator>()->IsPlaying());

    plane->SetActualVelocity({10, 0});
    // The plane sits right on the star, so there is no direction away from it to use; the launch
    // follows the plane's velocity instead. Sideways that is 2.43 times the plane's 10, and upward
    // just under 4, of which gravity has taken less than 0.1 so far.
    plane->GetTransform()->SetPosition(home);
    Step(2);
    EXPECT_NEAR(fall->Velocity().x, 24.3f, 1e-4f) << "the plane's share";
    EXPECT_GT(fall->Velocity().y, 3.9f);
    EXPECT_LT(fall->Velocity().y, 4.0f) << "under a light gravity";
    EXPECT_GT(star->GetTransform()->Position().x, home.x);
    EXPECT_GT(star->GetTransform()->Position().y, home.y);

    // The plane has to leave first, or it would meet the star again on its return. Flight and
    // return must be over within 180 frames, or 3 s. Place and size are compared exactly, so
    // coming close to home is not enough.
    Away();
    Step(180);
    EXPECT_EQ(star->GetTransform()->Position(), home);
    EXPECT_EQ(star->GetTransform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(PropContentTest, TheFruitTreeDropsAFruitThatFallsBouncesOffThePlaneSpinsAndGoes) {
    // Its fruit is named by resource reference and comes from the game's bundle, kept as the app keeps it.
    const auto bundle = Support::HoldBundle("aerivo", [this] { Step(); });
    // Checked before the tree is placed, because without the bundle there would be no fruit to
    // drop. The handle stays in scope until the test ends, so the bundle is held for as long as
    // the fruit is in use.
    ASSERT_NE(bundle, nullptr);
    GameObject* tree = Place("FruitTree.template");
    ASSERT_NE(tree, nullptr);
    BodyIn();
    // Only active fruits are collected, so that one merely kept ready under the tree would not be
    // counted as dropped.
    std::vector<ProjectileFall*> falling;
    for (auto* fruit : tree->GetComponentsInChildren<ProjectileFall>())
        if (fruit->GetGameObject()->ActiveInHierarchy()) falling.push_back(fruit);
    ASSERT_EQ(falling.size(), 1u) << "one fruit per shake";
    // A Ref, because the fruit is destroyed before the test ends and only the Ref can report that.
    // The plain object pointer below must not be used after the last Step.
    Engine::Ref<ProjectileFall> fruit = falling.front();
    GameObject* object = fruit->GetGameObject();
    ASSERT_TRUE(object->GetComponent<ProjectileFallBounce>() && object->GetComponent<ProjectileRotator>());
    EXPECT_TRUE(object->GetComponent<PelkMesh::MeshAnimator>()->IsPlaying());
    // With the plane gone, the drop measured next comes from falling alone and not from a bounce.
    Away();
    const float from = object->GetTransform()->Position().y;
    Step(10);
    EXPECT_LT(object->GetTransform()->Position().y, from) << "falls";

    // The plane comes at it from the left: it is knocked to the right and spins anticlockwise.
    const Vector3 at = object->GetTransform()->Position();
    plane->GetTransform()->SetPosition({at.x - 0.6f, at.y, 0});
    Step(2);
    EXPECT_GT(fruit->Velocity().x, 0.1f) << "bounced away from the plane";
    auto* rotator = object->GetComponent<ProjectileRotator>();
    EXPECT_GT(rotator->RotationSpeed(), 0.0f);
    ASSERT_FALSE(plane->reactions.empty());
    EXPECT_EQ(plane->reactions.back().first, Aerivo::Flying::PassengerReaction::Happy);
    // The angle is compared with a later one instead of a fixed value, since the strength of the
    // spin is random. Five frames are few enough for the damped spin to be still at work.
    const float angle = object->GetTransform()->EulerAngles().z;
    Step(5);
    EXPECT_NE(object->GetTransform()->EulerAngles().z, angle) << "spinning";
    // Two seconds are 120 frames. The checks above use up only some 20 of them, so the fruit is
    // sure to exist until here, and 150 more go well past its end.
    Step(150);
    EXPECT_FALSE(fruit) << "gone when its two seconds are over";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// The flower's notes are pooled under it; one out in the air is an active note beside the pool.
TEST_F(PropContentTest, TheSingingFlowerSingsAPooledNoteOfOneOfItsShapesThatSwellsAndGoesBack) {
    GameObject* flower = Place("SingingFlower.template");
    ASSERT_NE(flower, nullptr);
    auto* emitter = flower->GetComponent<MusicNoteEmitterManager>();
    ASSERT_NE(emitter, nullptr);
    MusicNotePool* pool = emitter->GetMusicNotePool();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->GetTransform()->ChildCount(), 1);
    auto* shape = pool->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<MusicNoteObject>();
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(shape->GetGameObject()->ActiveSelf()) << "the pooled note waits unseen";
    EXPECT_EQ(shape->AmountOfPossibleNotes(), 3) << "four shapes";
    // The search covers all levels below the flower, so the parent tells the notes apart: a sung
    // one hangs directly under the flower, a waiting one under the pool.
    auto out = [&] {
        std::vector<MusicNoteObject*> notes;
        for (auto* note : flower->GetComponentsInChildren<MusicNoteObject>())
            if (note->GetTransform()->Parent() == flower->GetTransform()) notes.push_back(note);
        return notes;
    };

    BodyIn();
    const std::vector<MusicNoteObject*> sung = out();
    ASSERT_EQ(sung.size(), 1u);
    MusicNoteObject* note = sung.front();
    auto* multiplexer = note->MeshAnimatorMultiplexer();
    ASSERT_NE(multiplexer, nullptr);
    const std::string key = multiplexer->GetKey(multiplexer->Animator()).value_or("");
    EXPECT_TRUE(key == "Note_0" || key == "Note_1" || key == "Note_2") << key;
    // Copied now because the note moves on. It is the mark for the rise checked below and later
    // the starting point for the extra notes.
    const Vector3 from = note->GetTransform()->Position();
    Away();
    Step(56);
    EXPECT_GT(note->GetTransform()->Position().y, from.y) << "sung upward";
    EXPECT_GT(note->GetTransform()->LocalScale().x, 0.9f) << "full at the middle of its life";
    // Lets the rest of the note's life run out. It must then be handed back to the pool and
    // deactivated, not destroyed, which is why the note pointer can still be used afterwards.
    Step(70);
    EXPECT_EQ(note->GetTransform()->Parent(), pool->GetTransform()) << "back in the pool";
    EXPECT_FALSE(note->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(out().empty());
    // All 20 are emitted without a Step in between, so none can return and be used twice. The pool
    // began with a single note, so further ones have to be made on demand.
    for (int i = 0; i < 20; ++i)
        emitter->EmitMusicNote(from, Vector3(0, 1, 0));
    EXPECT_EQ(out().size(), 20u) << "the pool has no upper limit";
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace

/*
 * Covers a meteor's placement at spawn, its tail direction, its shrinking near the ground, world
 * shifts and contacts with the plane. Most placement tests set up the plane, call OnTravelSpawned
 * and then read the transform and the body's velocity; the plane has to be in position with its
 * velocity beforehand, because the placement is worked out from both. The shrinking tests hold the
 * meteor still and move it by hand, after a first step in which it records its starting height and
 * scale. The contact fixture also keeps it still and brings the plane's colliders to it.
 */
#include "InteractiveTest.h"
#include "TravelSpawnedTest.h"

#include "src/game/interactive/Meteor.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/game/terrain/SkyController.h"

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Aerivo::Interactive::Meteor;
using TravelSpawnedTest::GameObject;
using TravelSpawnedTest::Vector2;
using TravelSpawnedTest::Vector3;

// A meteor with its kinematic body, alone or under a tile.
Meteor* MakeMeteor(Engine::Transform* parent, const Vector3& position, float speed = 10.0f) {
    GameObject* object = GameObject::Create("Meteor");
    object->GetTransform()->SetParent(parent, false);
    // Set after the parent, so the position counts in world space whatever tile the meteor hangs
    // under.
    object->GetTransform()->SetPosition(position);
    // Gravity does not act on a kinematic body, so the speeds expected below are exactly those the
    // meteor gives itself.
    object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* meteor = object->AddComponent<Meteor>();
    meteor->SetSpeed(speed);
    return meteor;
}

using MeteorTest = TravelSpawnedTest::TravelSpawnedTest;

TEST_F(MeteorTest, PlacementMovesItBackUpASlantingLineAsFarAsItFallsWhileThePlaneComes) {
    struct Case {
        float planeSpeed;
        float distance;
        float moved;
    };
    // The distance moved is the fall speed of 10 times the plane's travel time: 10 * 30 / 15 = 20.
    // Plane speeds below 0.01 count as 0.01, so both 0 and 0.004 give 10 * 3 / 0.01 = 3000;
    // without that floor the first would divide by zero and the second would give 7500.
    const Case cases[] = {
        {15.0f, 30.0f, 20.0f}, {0.0f, 3.0f, 3000.0f}, {0.004f, 3.0f, 3000.0f}, {30.0f, 5.0f, 5.0f / 3}};
    Engine::Transform* scene = SceneAboveTile();
    int seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "plane at " << c.planeSpeed << ", " << c.distance << " away");
        // A new seed for each case varies the slant of the line while keeping every run
        // repeatable.
        Engine::Random::InitState(seed++);
        // The factors 0.6 and 0.8 form a 3-4-5 triangle, so the plane is exactly the case's
        // distance from the origin, where the meteor starts. The meteor's depth of 2 must not
        // count: at a distance of 3 it would lengthen the way to about 3.6.
        PutPlane(-c.distance * 0.6f, -c.distance * 0.8f);
        plane->SetActualVelocity({c.planeSpeed, 0});
        Meteor* meteor = MakeMeteor(Tile(), {0, 0, 2});
        meteor->OnTravelSpawned(controller, &config);
        EXPECT_EQ(meteor->GetTransform()->Parent(), scene) << "it left its tile";
        const Vector3 moved = meteor->GetTransform()->Position();
        EXPECT_NEAR(Vector2(moved.x, moved.y).Magnitude(), c.moved, c.moved * 1e-4f);
        EXPECT_GT(moved.y, 0.0f) << "up";
        EXPECT_LE(std::fabs(moved.x), 0.5f * moved.y + 1e-3f) << "at most half a unit sideways per unit up";
        EXPECT_EQ(moved.z, 2.0f);
        const Vector2 velocity = meteor->Rigidbody()->Velocity();
        EXPECT_NEAR(velocity.Magnitude(), 10.0f, 1e-4f);
        // The cross product of velocity and displacement is zero when they are parallel. It grows
        // with the displacement, hence the scaled tolerance. It cannot tell up from down, which is
        // why the sign of the vertical speed is checked as well.
        EXPECT_NEAR(velocity.x * moved.y - velocity.y * moved.x, 0.0f, 1e-2f * c.moved) << "back down the same line";
        EXPECT_LT(velocity.y, 0.0f);
        Engine::Object::DestroyImmediate(meteor->GetGameObject());
    }
}

TEST_F(MeteorTest, WithoutAPlaneItFallsStraightDownWithItsTailUp) {
    Engine::Object::DestroyImmediate(plane->GetGameObject());
    Meteor* meteor = MakeMeteor(nullptr, {4, 30, 0});
    // Starts tilted by 40 degrees, so an upright tail at the end proves that the meteor turned
    // itself.
    meteor->GetTransform()->SetEulerAngles({0, 0, 40});
    meteor->OnTravelSpawned(controller, &config);
    EXPECT_EQ(meteor->GetTransform()->Position(), Vector3(4, 30, 0));
    Step();
    EXPECT_EQ(meteor->Rigidbody()->Velocity(), Vector2(0, -10));
    Step(3);
    EXPECT_LT(meteor->GetTransform()->Position().y, 30.0f);
    EXPECT_NEAR(meteor->GetTransform()->Position().x, 4.0f, 1e-4f);
    const Vector3 up = meteor->GetTransform()->Up();
    EXPECT_NEAR(up.x, 0.0f, 1e-4f);
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
}

TEST_F(MeteorTest, ASlantedFallPointsItsTailBackAlongThePath) {
    PutPlane(-30, 0);
    plane->SetActualVelocity({15, 0});
    Meteor* meteor = MakeMeteor(nullptr, {0, 20, 0});
    meteor->OnTravelSpawned(controller, &config);
    Step();
    // Normalized because it is compared with the transform's up axis, which has length 1.
    const Vector2 velocity = meteor->Rigidbody()->Velocity().Normalized();
    const Vector3 up = meteor->GetTransform()->Up();
    EXPECT_NEAR(up.x, -velocity.x, 1e-4f);
    EXPECT_NEAR(up.y, -velocity.y, 1e-4f);
}

TEST_F(MeteorTest, ItShrinksTowardsTwiceTheGroundLevelAndVanishesJustAboveIt) {
    // Held still (speed 0), it is put at each height by hand; ground 0.5, first height 11.
    world->SetGroundLevel(0.5f);
    Meteor* meteor = MakeMeteor(nullptr, {0, 11, 0}, 0.0f);
    // Has to come before the first step, which records this scale as the full size that later
    // sizes are fractions of.
    meteor->GetTransform()->SetLocalScale({2, 2, 2});
    Step();
    EXPECT_FLOAT_EQ(meteor->InitialAltitude(), 10.5f);
    EXPECT_EQ(meteor->InitialScale(), Vector3(2, 2, 2));
    // The reference turns false once the object is destroyed, which the raw meteor pointer cannot
    // report.
    Engine::Ref<GameObject> object(meteor->GetGameObject());
    struct Row {
        float height;
        float scale; // negative: gone
    };
    // The scale is 2 * (height - 1) / (11 - 1), where 1 is twice the ground level. Height 6 gives
    // half of 2, and 3.5 gives a quarter. Height 20 is held at the full 2. At 1.12 the fraction is
    // 0.012 and the meteor is still there; at 1.09 it is 0.009 and the meteor is removed.
    for (const Row& row : {Row{20, 2}, Row{11, 2}, Row{6, 1}, Row{3.5f, 0.5f}, Row{1.12f, 0.024f}, Row{1.09f, -1}}) {
        SCOPED_TRACE(row.height);
        meteor->GetTransform()->SetPosition({0, row.height, 0});
        Step();
        if (row.scale < 0) {
            // A further step lets the removal complete before the reference is checked.
            Step();
            EXPECT_FALSE(object);
            break;
        }
        ASSERT_TRUE(object);
        EXPECT_NEAR(meteor->GetTransform()->LocalScale().x, row.scale, 1e-3f);
        EXPECT_NEAR(meteor->GetTransform()->LocalScale().z, row.scale, 1e-3f);
    }
}

TEST_F(MeteorTest, TheFirstHeightDecidesWhetherItShrinksAtAll) {
    world->SetGroundLevel(0.5f);
    // Height 1 is exactly twice the ground level, so the range to shrink over is empty and a plain
    // division by it would be by zero.
    Engine::Ref<GameObject> atTwice(MakeMeteor(nullptr, {0, 1, 0}, 0.0f)->GetGameObject());
    // At 0.8 it starts below twice the ground level, and it keeps its scale even when moved under
    // the ground at 0.2.
    Meteor* low = MakeMeteor(nullptr, {5, 0.8f, 0}, 0.0f);
    Step(2);
    EXPECT_FALSE(atTwice) << "both bounds equal: gone at once";
    low->GetTransform()->SetPosition({5, 0.2f, 0});
    Step();
    EXPECT_EQ(low->GetTransform()->LocalScale(), Vector3(1, 1, 1)) << "one that starts lower never shrinks";
}

TEST_F(MeteorTest, AShiftMovesItByTheDelta) {
    Meteor* meteor = MakeMeteor(nullptr, {1, 40, 0}, 0.0f);
    meteor->Shift({-5, 1});
    EXPECT_EQ(meteor->GetTransform()->Position(), Vector3(-4, 41, 0));
    meteor->PreShift();
    // The move from -4 to -2 between the two calls is a change of 2, and the expected end at 0 is
    // that same change added once more.
    meteor->GetTransform()->SetPosition({-2, 41, 0});
    meteor->PostShift();
    EXPECT_EQ(meteor->GetTransform()->Position(), Vector3(0, 41, 0));
    EXPECT_FALSE(meteor->CanBeDistanceCulled());
}

// The meteor hangs at the origin (held still, high above a ground at -10) with a moment trigger of kind "Meteor"
// whose reaction is Scared; the flying scene records moments.
class MeteorContactTest : public InteractiveTest::InteractiveTest {
public:
    Aerivo::Moments::MomentManager* manager = nullptr;
    Meteor* meteor = nullptr;

    void SetUp() override {
        InteractiveTest::SetUp();
        manager = GameObject::Create("Moments")->AddComponent<Aerivo::Moments::MomentManager>();
        GameObject* sky = GameObject::Create("Sky");
        sky->AddComponent<Engine::Camera>();
        sky->AddComponent<Aerivo::Terrain::SkyController>();
        // With the ground at -10, the meteor at the origin is well above the height at which it
        // would vanish, so it survives the whole test.
        GameObject::Create("World")->AddComponent<TravelSpawnedTest::StillWorld>()->SetGroundLevel(-10.0f);
        GameObject* object = MakeTriggerObject("Meteor");
        object->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        meteor = object->AddComponent<Meteor>();
        meteor->SetSpeed(0.0f);
        // Lets the meteor take its first frame, and record its starting height, before a collider
        // reaches it.
        Step();
    }
    // Kept out of SetUp so that one test can run without a trigger. The trigger arrives after the
    // meteor's first frame, so it must still be found when it is added that late.
    void AddMomentTrigger() {
        auto info = std::make_shared<Aerivo::Moments::MomentInfo>();
        info->SetName("Meteor");
        info->SetPassengerReaction(Aerivo::Flying::PassengerReaction::Scared);
        GameObject* child = GameObject::Create("Moment");
        child->GetTransform()->SetParent(meteor->GetTransform(), false);
        child->AddComponent<Aerivo::Moments::MomentTrigger>()->SetMomentInfo(info);
    }
    size_t Moments() {
        size_t count = 0;
        // Moments are grouped by name, and only those under the trigger's own name are counted.
        for (const auto& [name, moments] : manager->Moments())
            count += name == "Meteor" ? moments.size() : 0;
        return count;
    }
};

TEST_F(MeteorContactTest, EveryPlaneColliderEnteringRecordsAMomentAndAnUnforcedReaction) {
    AddMomentTrigger();
    // The wing and the body are separate colliders of one plane, and the second is not suppressed
    // by the first.
    WingIn();
    BodyIn();
    EXPECT_EQ(Moments(), 2u) << "the wing, then the body";
    ASSERT_EQ(plane->reactions.size(), 2u);
    for (const auto& [reaction, force] : plane->reactions) {
        EXPECT_EQ(reaction, Aerivo::Flying::PassengerReaction::Scared);
        EXPECT_FALSE(force);
    }
    EXPECT_NE(meteor->GetGameObject(), nullptr);
    EXPECT_TRUE(meteor->GetGameObject()->ActiveSelf()) << "a contact does not destroy it";

    // Something else than the plane passing through does nothing.
    Away();
    GameObject* rock = GameObject::Create("Rock");
    rock->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    rock->AddComponent<Engine::BoxCollider2D>();
    // Puts the rock right on the meteor, so the unchanged count comes from what it is and not from
    // a missed overlap.
    rock->GetTransform()->SetPosition({0, 0, 0});
    Step(2);
    EXPECT_EQ(Moments(), 2u);
}

TEST_F(MeteorContactTest, WithoutAMomentTriggerAContactDoesNothing) {
    BodyIn();
    EXPECT_EQ(Moments(), 0u);
    EXPECT_TRUE(plane->reactions.empty());
}

} // namespace

/*
 * Flies a plane by hand and checks how Parker approaches it, keeps station below it and finally
 * leaves. MakeParker places the plane, builds Parker with its two parts and spawns it, which also
 * starts its clock. Fly then moves the plane and steps the world one frame at a time, and the
 * tests read position, heading and the tracking flag. Tracking ends after eight seconds, on a
 * start or when the plane turns about, and it does not resume.
 */
#include "FlyerTest.h"

#include "src/game/interactive/Parker.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"

#include <cmath>
#include <string>

namespace {

using Aerivo::Interactive::Parker;
using FlyerTest::GameObject;
using FlyerTest::Vector2;
using FlyerTest::Vector3;

// Parker placed ahead of and below a plane that flies level to the right at 10 units per second.
class ParkerTest : public FlyerTest::FlyerTest {
public:
    Parker* parker = nullptr;
    Engine::Transform* flip = nullptr;
    Engine::Transform* bob = nullptr;
    // Used by both MakeParker and Fly. SetUp does not reset it, so a test that changes it has to
    // put it back before its next case.
    Vector2 planeVelocity{10, 0};

    void MakeParker(Vector2 planeAt, Vector2 at) {
        Place(planeAt, planeVelocity);
        GameObject* object = GameObject::Create("Parker");
        object->GetTransform()->SetPosition({at.x, at.y, 0});
        parker = object->AddComponent<Parker>();
        for (Engine::Transform** child : {&flip, &bob}) {
            GameObject* part = GameObject::Create("Part");
            part->GetTransform()->SetParent(object->GetTransform(), false);
            *child = part->GetTransform();
        }
        parker->SetFlipTransform(flip);
        parker->SetBobTransform(bob);
        // Comes last because the first heading is aimed using the plane's position and velocity,
        // which Place has already set.
        parker->OnTravelSpawned(nullptr, nullptr);
    }
    // Frames in which the plane flies on at its velocity (and turns when `turn` says so).
    void Fly(float seconds) {
        const float end = Engine::Time::Time() + seconds;
        // The small margin keeps rounding in the summed frame times from adding an extra frame.
        while (Engine::Time::Time() < end - 1e-4f) {
            // The plane is moved before each step, by 10 / 60 of a unit at the usual speed, so
            // Parker reacts to its new position in the same frame.
            Place(plane->Position() + planeVelocity / 60, planeVelocity);
            Step();
        }
    }
    float Heading() const { return std::atan2(parker->Velocity().y, parker->Velocity().x) * Engine::Mathf::Rad2Deg; }
};

TEST_F(ParkerTest, ItKeepsStationThreeBelowThePlaneButNotUnderHeightFourThenLeavesUpAndAheadAfterEightSeconds) {
    struct Case {
        std::string name;
        float planeY, stationY;
    };
    // The station is 3 below the plane, but at least at height 4: a plane at 20 gives 17, while
    // one at 5 would give 2 and is raised to 4.
    for (const Case& c : {Case{"high", 20, 17}, Case{"low", 5, 4}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeParker({0, c.planeY}, {5, c.stationY - 2});
        const float placed = Engine::Time::Time();
        // In 2 s the plane gets to x = 20. Parker starts at x = 5 and 2 below the station, so it
        // aims 15 across and 2 up, about 7.6 degrees.
        EXPECT_NEAR(parker->Rotation(), std::atan2(2.0f, 20.0f - 5) * Engine::Mathf::Rad2Deg, 1e-3f)
            << "aimed where the station is after 2 s";
        // Three seconds to settle; the checks then fall at 4, 5, 6 and 7 s, all before it leaves
        // at 8.
        Fly(3);
        for (int i = 0; i < 4; ++i) {
            Fly(1);
            // The pull weakens near the spot, so at 10 units per second it trails it by a little under 2.
            const Vector2 off = parker->Position() - Vector2(plane->Position().x, c.stationY);
            EXPECT_NEAR(off.y, 0, 0.05f) << "on station at " << Engine::Time::Time() - placed;
            EXPECT_LT(off.x, 0);
            EXPECT_GT(off.x, -2);
            EXPECT_FALSE(parker->IsDoneTracking());
        }
        Fly(placed + 8 - Engine::Time::Time() + 1.0f / 60);
        EXPECT_TRUE(parker->IsDoneTracking());
        Fly(1);
        EXPECT_NEAR(Heading(), 45, 1) << "up and ahead";
    }
}

TEST_F(ParkerTest, AStartLeavesDiagonallyAndATurnAboutLevelAtOnceForGood) {
    struct Case {
        std::string name;
        bool turnAbout;
        float heading;
    };
    for (const Case& c : {Case{"start", false, 45}, Case{"turn-about", true, 0}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeParker({0, 20}, {5, 15});
        Fly(2);
        if (c.turnAbout)
            plane->Transform()->SetEulerAngles({0, 0, 180});
        else
            parker->Execute();
        Fly(1.0f / 60);
        EXPECT_TRUE(parker->IsDoneTracking());
        // The velocity is reversed only after tracking has ended, so it was the plane's facing
        // alone that ended it.
        planeVelocity = c.turnAbout ? Vector2(-10, 0) : planeVelocity;
        Fly(1);
        EXPECT_NEAR(Heading(), c.heading, 1);
        EXPECT_GT(parker->Velocity().x, 2) << "the way it faces";
        // Facing right again, the plane changes the leaving direction from level back to 45
        // degrees, but does not bring Parker back.
        plane->Transform()->SetEulerAngles({0, 0, 0});
        planeVelocity = {10, 0};
        Fly(1);
        EXPECT_TRUE(parker->IsDoneTracking()) << "it never comes back";
        EXPECT_NEAR(Heading(), 45, 1);
    }
}

TEST_F(ParkerTest, WithoutAPlaneItOnlyTurnsMirrorsAndBobs) {
    MakeParker({0, 20}, {0, 0});
    // The first Parker was spawned with a plane and loses it here; the second is spawned without
    // one, so both situations are covered.
    Engine::Object::DestroyImmediate(plane->GetGameObject());
    GameObject* object = GameObject::Create("Parker alone");
    auto* alone = object->AddComponent<Parker>();
    alone->OnTravelSpawned(nullptr, nullptr);
    EXPECT_NEAR(alone->Rotation(), std::atan2(4.0f, 3.0f) * Engine::Mathf::Rad2Deg, 1e-3f)
        << "its own point (3, 0), raised to height 4";

    parker->SetVelocity({-5, 0});
    const float placed = parker->StartTime();
    // The bob makes one cycle a second with a height of 0.125, so 15 frames, a quarter of a
    // second, bring it close to its peak.
    Step(15);
    EXPECT_EQ(parker->Velocity(), Vector2(-5, 0)) << "neither tracking nor leaving";
    EXPECT_NEAR(bob->LocalPosition().y, 0.125f * std::sin((Engine::Time::Time() - placed) * 2 * Engine::Mathf::PI),
                1e-5f);
    // Two more seconds give it time to turn round. Facing left is a half turn about z, which would
    // leave the artwork upside down, so the flip part is mirrored in y.
    Step(120);
    EXPECT_LT(parker->Transform()->Right().x, 0) << "turned to fly left";
    EXPECT_EQ(flip->LocalScale(), Vector3(1, -1, 1)) << "mirrored so the artwork stays upright";
}

} // namespace

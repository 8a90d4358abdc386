/*
 * Steps the gnome through falling, hopping, dodging the plane and leaving the allowed heights, and
 * reads its velocity, its tilt and whether it still exists. Expected speeds are worked out for
 * frames of 1/60 s under the gravity set in SetUp. Tests that loop over cases rebuild the whole
 * fixture for each, so that no case inherits the speed or tilt of the one before.
 */
#include "FlyerTest.h"

#include "src/game/interactive/ParachutingGnome.h"
#include "src/game/terrain/WorldController.h"
#include "src/utils/MathUtil.h"

#include "engine/core/Ref.h"
#include "engine/physics2d/Physics2D.h"

#include <cmath>
#include <string>

namespace {

using Aerivo::Interactive::ParachutingGnome;
using FlyerTest::GameObject;
using FlyerTest::Vector2;

class ParachutingGnomeTest : public FlyerTest::FlyerTest {
public:
    ParachutingGnome* gnome = nullptr;
    // Tells whether the gnome still exists; once it has been removed, the raw pointer beside it
    // must not be used.
    Engine::Ref<ParachutingGnome> held;

    void SetUp() override {
        FlyerTest::SetUp();
        Engine::Physics2D::SetGravity({0, -9.81f});
    }
    void MakeGnome(Vector2 at = {0, 50}) {
        gnome = MakeFlyer<ParachutingGnome>("Gnome", at);
        held = gnome;
        // Gives the gnome its first frame before a test changes its settings or velocity.
        Step();
    }
    bool Alive() const { return static_cast<bool>(held); }
};

TEST_F(ParachutingGnomeTest, FromRestItSinksAtTheCapTimesTheDampingAbout197PerSecond) {
    MakeGnome();
    gnome->SetLateralMovementScale(0); // no sway, so the tilt stays upright too
    Step(30);
    // Half a second of gravity would reach about 4.9, so the cap of 2 is in force by now. Damping
    // then takes off a sixtieth: 2 * 59 / 60 = 1.9667.
    EXPECT_NEAR(gnome->Velocity().y, -2 * (1 - 1.0f / 60), 1e-4f);
    const float y = gnome->Position().y;
    Step(60);
    EXPECT_NEAR(y - gnome->Position().y, 1.9667f, 1e-3f);
    EXPECT_NEAR(gnome->Velocity().x, 0, 1e-6f);
}

TEST_F(ParachutingGnomeTest, AStartHopsAwayFromThePlaneAndTheTiltStaysWithin25Degrees) {
    struct Case {
        std::string name;
        Vector2 plane;
        Vector2 velocity;
    };
    // A hop is 5 up and 5 sideways, away from the plane's side. A plane with the same x counts as
    // being to the left, so the gnome hops right. In the last case the plane is higher than the
    // gnome, and the hop still goes up.
    const Case cases[] = {{"plane to the right", {3, 50}, {-5, 5}},
                          {"plane straight below", {0, 45}, {5, 5}},
                          {"plane to the left", {-3, 52}, {5, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        MakeGnome();
        Place(c.plane, {});
        gnome->SetVelocity({0.5f, -1});
        gnome->Execute(plane);
        EXPECT_EQ(gnome->Velocity(), c.velocity) << "replaced, not added to";
        float widest = 0;
        for (int i = 0; i < 300; ++i) {
            Step();
            widest = std::max(widest, std::fabs(PelkUtils::MathUtil::WrappedAngle(gnome->Rotation())));
            // A new hop every half second, ten in all, keeps the swing going so that the tilt
            // limit is really reached for.
            if (i % 30 == 0) gnome->Execute();
        }
        EXPECT_LE(widest, 25.0f + 1e-3f);
        EXPECT_GT(widest, 20.0f) << "the hops do swing it";
    }
    // Without a plane a start does nothing.
    Engine::Object::DestroyImmediate(plane->GetGameObject());
    gnome->SetVelocity({1, -1});
    gnome->OnTap();
    EXPECT_EQ(gnome->Velocity(), Vector2(1, -1));
}

TEST_F(ParachutingGnomeTest, ThePlaneAboutToFlyThroughItPushesItOffThePathAndStopsItsFall) {
    MakeGnome();
    gnome->SetLateralMovementScale(0);
    // The plane's line runs 0.3 below the gnome's centre.
    Place({-8, 49.7f}, {10, 0});
    gnome->SetVelocity({});
    Step();
    // The push is 0.5 / 0.3, about 1.67 per second, so one frame gives 0.028 and damping leaves
    // 0.027. Gravity would have taken 0.16 in the same frame and made the speed negative.
    EXPECT_NEAR(gnome->Velocity().y, 0.5f / 0.3f / 60 * (1 - 1.0f / 60), 1e-3f) << "up, as 1 / distance, no gravity";
    Place({-100, 0}, {});
    Step();
    EXPECT_LT(gnome->Velocity().y, 0.02f) << "gravity again once off the path";
}

TEST_F(ParachutingGnomeTest, ItGoesAtTheGroundAndAboveTheCeilingButNotAtTheCeiling) {
    struct Case {
        std::string name;
        bool world;
        float height;
        bool stays;
    };
    // With a world: ground 0.5, ceiling 95 + 10. Without: ground 0, ceiling 110.
    const Case cases[] = {{"just above the ground", true, 0.5f, true},
                          {"under the ground", true, -0.01f, false},
                          {"at the ceiling", true, 105, true},
                          {"above the ceiling", true, 105.5f, false},
                          {"no world, at the ceiling", false, 110, true},
                          {"no world, under 0", false, -0.01f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        float ground = 0;
        if (c.world) {
            auto* world = GameObject::Create("World")->AddComponent<Aerivo::Terrain::WorldController>();
            ground = world->GroundLevel();
        }
        // Height 60 lies inside the limits with or without a world, so the first step inside
        // MakeGnome cannot remove it.
        MakeGnome({0, 60});
        // With neither fall nor sway the gnome is checked at the very height it is given, which
        // matters for cases right on a limit.
        gnome->SetMaxFallSpeed(0);
        gnome->SetLateralMovementScale(0);
        gnome->SetPosition({0, ground + c.height});
        Step();
        EXPECT_EQ(Alive(), c.stays);
    }
}

} // namespace

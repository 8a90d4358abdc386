/*
 * Tests two separate components that react to the plane's contact. Tornado puts the plane into its
 * tornado state and, if a moment is attached, makes the passengers react. TornadoPlaneController
 * takes the plane over completely: it becomes the parent, disables flight, lifts the plane to a
 * release height, lets it coast and then gives everything back. Most of the checks concern that
 * return, since parent, scale, flight state and collider all have to be restored however the hold
 * ends.
 */
#include "InteractiveTest.h"

#include "src/game/interactive/Tornado.h"
#include "src/game/interactive/TornadoPlaneController.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentTrigger.h"

#include <memory>

namespace {

using Aerivo::Flying::PlaneControllerState;
using Aerivo::Interactive::Tornado;
using Aerivo::Interactive::TornadoPlaneController;
using namespace InteractiveTest;

class TornadoTest : public InteractiveTest::InteractiveTest {
public:
    Engine::GameObject* sky = nullptr;

    void SetUp() override {
        InteractiveTest::SetUp();
        sky = GameObject::Create("Sky");
        // The plane gets a parent of its own, so that being returned to it can be told apart from
        // merely being detached from the funnel.
        plane->GetTransform()->SetParent(sky->GetTransform(), true);
        plane->SetIsFlying(true);
    }
    TornadoPlaneController* MakeFunnel() { return MakeTriggerObject("Funnel")->AddComponent<TornadoPlaneController>(); }
    Engine::Transform* PlaneTransform() const { return plane->GetTransform(); }
};

TEST_F(TornadoTest, OnlyThePlanesMainColliderStallsItAndTheMomentMakesThePassengersReact) {
    struct Case {
        const char* name;
        bool moment;
        bool wingOnly;
        PlaneControllerState before;
        PlaneControllerState after;
        size_t reactions;
    };
    // The wing alone changes nothing. In the last case flight is already disabled: the state stays
    // as it was, yet the passengers still react, so the two effects do not depend on each other.
    for (const Case& c : std::vector<Case>{
             {"body", true, false, PlaneControllerState::Flying, PlaneControllerState::Tornado, 1},
             {"wing", true, true, PlaneControllerState::Flying, PlaneControllerState::Flying, 0},
             {"no moment", false, false, PlaneControllerState::Flying, PlaneControllerState::Tornado, 0},
             {"held", true, false, PlaneControllerState::FlightDisabled, PlaneControllerState::FlightDisabled, 1}}) {
        TearDown();
        SetUp();
        GameObject* object = MakeTriggerObject("Tornado");
        if (c.moment) {
            auto info = std::make_shared<Aerivo::Moments::MomentInfo>();
            info->SetName("Tornado");
            info->SetPassengerReaction(PassengerReaction::Surprised);
            object->AddComponent<Aerivo::Moments::MomentTrigger>()->SetMomentInfo(info);
        }
        object->AddComponent<Tornado>();
        // Has to come before the contact, because the case is about what the tornado finds when
        // the plane touches it.
        if (c.before == PlaneControllerState::FlightDisabled) plane->DisableFlight();
        if (c.wingOnly)
            WingIn();
        else
            BodyIn();
        EXPECT_EQ(plane->State(), c.after) << c.name;
        ASSERT_EQ(plane->reactions.size(), c.reactions) << c.name;
        if (c.reactions) {
            EXPECT_EQ(plane->reactions[0].first, PassengerReaction::Surprised) << c.name;
            EXPECT_FALSE(plane->reactions[0].second) << c.name << ": not forced";
        }
    }
}

TEST_F(TornadoTest, TheFunnelClimbsPerFrameAndSettlesAtHalfAUnit) {
    TornadoPlaneController* funnel = MakeFunnel();
    // Puts the release out of reach, so that the climb can settle without the throw ending it.
    funnel->SetReleaseLocalHeight(1000);
    PlaneTransform()->SetPosition({0, 0, 0});
    funnel->Absorb(plane);
    // The speed is in units per frame: the first step moves the plane by 0.05, a tenth of the 0.5
    // it settles at.
    EXPECT_NEAR(PlaneTransform()->LocalPosition().y, 0.05f, 1e-5f) << "the first step runs at once";
    Step(100);
    EXPECT_NEAR(funnel->Velocity().y, 0.5f, 1e-3f);
    EXPECT_NEAR(PlaneTransform()->LocalPosition().x, 0.0f, 1e-5f) << "on the axis it stays there";
}

TEST_F(TornadoTest, ThePlaneIsThrownAboveTheReleaseHeightAndHandedBackAtFullSize) {
    TornadoPlaneController* funnel = MakeFunnel();
    Step();
    PlaneTransform()->SetPosition({0, 0, 0});
    funnel->Absorb(plane);
    ASSERT_EQ(funnel->Plane(), plane);
    EXPECT_EQ(PlaneTransform()->Parent(), funnel->GetTransform());
    EXPECT_FALSE(funnel->Collider()->Enabled());
    EXPECT_EQ(plane->State(), PlaneControllerState::FlightDisabled);
    ASSERT_TRUE(funnel->CanBeDistanceCulled());
    // While the plane is held the funnel supplies a rule that refuses culling even at distance 0.
    // Removing the funnel then would take the plane, its child, along. After the release the rule
    // is empty again.
    EXPECT_FALSE(funnel->CanBeDistanceCulled()(0.0f)) << "never culled while holding";

    float lastY = PlaneTransform()->LocalPosition().y;
    int frames = 0;
    // Keeps the height from before the step that throws the plane, so the two checks below show
    // that the throw came on the first step above 6.5. The limit of 200 frames ends the loop if no
    // throw happens.
    while (!funnel->PlaneThrown() && frames++ < 200) {
        lastY = PlaneTransform()->LocalPosition().y;
        Step();
    }
    ASSERT_TRUE(funnel->PlaneThrown());
    EXPECT_LE(lastY, 6.5f);
    EXPECT_GT(PlaneTransform()->LocalPosition().y, 6.5f);

    const Engine::Vector3 during = funnel->Velocity();
    // A second Absorb must not restart the climb. An unchanged velocity shows that the throw goes
    // on as it was.
    funnel->Absorb(plane);
    EXPECT_EQ(funnel->Velocity(), during) << "a second contact during the throw does nothing";

    int coast = 0;
    while (funnel->Plane() && coast++ < 200)
        Step();
    EXPECT_NEAR(coast, 22, 2) << "it coasts about twenty frames";
    EXPECT_EQ(PlaneTransform()->LocalScale(), Engine::Vector3::One());
    EXPECT_EQ(PlaneTransform()->Parent(), sky->GetTransform());
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
    EXPECT_TRUE(funnel->Collider()->Enabled());
    EXPECT_FALSE(funnel->CanBeDistanceCulled()) << "released: the spawner's own rule";
}

TEST_F(TornadoTest, ThePlaneIsSmallestNearTheAxis) {
    struct Case {
        float offset;
        float scale;
    };
    for (const Case& c : std::vector<Case>{{2, 0.75f}, {5, 1.0f}}) {
        TearDown();
        SetUp();
        TornadoPlaneController* funnel = MakeFunnel();
        PlaneTransform()->SetPosition({c.offset, 0, 0});
        funnel->Absorb(plane);
        // The position is put back before each step because the funnel would otherwise lift the
        // plane to its release. 150 frames give the scale time to settle at 0.75 for an offset of
        // 2 and at 1 for an offset of 5.
        for (int i = 0; i < 150; ++i) {
            PlaneTransform()->SetLocalPosition({c.offset, 0, 0}); // held off the axis, below the release height
            Step();
        }
        EXPECT_NEAR(PlaneTransform()->LocalScale().x, c.scale, 1e-3f) << c.offset;
    }
}

TEST_F(TornadoTest, AHeldPlaneIsNotTakenOverAgain) {
    TornadoPlaneController* funnel = MakeFunnel();
    Step();
    // Flight is disabled here by someone other than the funnel. The funnel must then take nothing
    // at all, or its release would switch flight back on against the wish of whoever holds the
    // plane.
    ASSERT_TRUE(plane->DisableFlight());
    funnel->Absorb(plane);
    EXPECT_EQ(funnel->Plane(), nullptr);
    EXPECT_EQ(PlaneTransform()->Parent(), sky->GetTransform());
    EXPECT_TRUE(funnel->Collider()->Enabled());
}

TEST_F(TornadoTest, AFunnelDisabledOrDestroyedWhileHoldingHandsThePlaneBack) {
    for (bool destroy : {false, true}) {
        TearDown();
        SetUp();
        // Held as a Ref because the funnel is gone in the second pass, and the last check asks
        // whether it still exists.
        Engine::Ref<TornadoPlaneController> funnel = MakeFunnel();
        Step();
        BodyIn();
        ASSERT_EQ(funnel->Plane(), plane) << "the plane's contact absorbs it";
        if (destroy)
            GameObject::Destroy(funnel->GetGameObject());
        else
            funnel->SetEnabled(false);
        Step();
        // The plane is a child of the funnel while held, so destroying the funnel would destroy it
        // too unless it is detached first. This has to be checked before the plane is used below.
        ASSERT_TRUE(Engine::Ref<ReactingPlane>(plane)) << destroy;
        EXPECT_EQ(PlaneTransform()->Parent(), sky->GetTransform()) << destroy;
        EXPECT_EQ(PlaneTransform()->LocalScale(), Engine::Vector3::One()) << destroy;
        EXPECT_EQ(plane->State(), PlaneControllerState::Flying) << destroy;
        EXPECT_EQ(static_cast<bool>(funnel), !destroy);
    }
}

} // namespace

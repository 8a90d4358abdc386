/*
 * Plays finger touches on boarding passengers and checks where they end up: in a seat, falling to
 * the ground or back on their button. The fixture builds a plane with two empty seats and boards
 * it, so the passengers stand in a row to the left of the plane. Touches are queued with frame
 * numbers and play out as frames are stepped, so the number of steps decides which phase of a
 * gesture a check sees. The last tests leave touches out and check the arithmetic of the hop
 * itself.
 */
#include "BoardingTest.h"

#include "src/game/StoryManager.h"
#include "src/touch/TouchArea.h"

#include <cmath>

namespace {

using namespace BoardingTest;

// Boarding with the plane at (4, 3): seat 0 at (4.5, 3.25), seat 1 at (3.5, 3.25).
class PassengerDragTest : public BoardingTest::BoardingTest {
public:
    void SetUp() override {
        BoardingTest::BoardingTest::SetUp();
        // The plane comes before Board(), so both seats exist and are empty when the passengers
        // appear.
        MakeSeatedPlane({{0.5f, 0.25f, 0}, {-0.5f, 0.25f, 0}});
        Board();
    }
    static PelkAudio::AudioSet* Audio(Passenger* passenger) { return passenger->Audio(); }
    // Steps until the passenger sits (at most 3 s); whether it did.
    bool Seated(Passenger* passenger) {
        // A negative result means the state was never reached, so 0 counts as success too. At 60
        // frames a second, 180 frames make the 3 s.
        return StepUntil([&] { return passenger->State() == State::GroundInflightIdle; }, 180) >= 0;
    }
};

TEST_F(PassengerDragTest, ATapHopsIntoTheNearestEmptySeatWithTheTwoSounds) {
    Passenger* passenger = PassengerOf(PassengerType::Mossa);
    const Engine::Vector3 before = passenger->GetTransform()->Position();
    const Engine::Vector2 at = Pixel(Middle(passenger));
    // The first number of a touch is its frame, the second its finger. The finger goes down in
    // frame 0 and up in frame 10, so the checks after 5 steps see it held and those after 12 steps
    // see it released.
    Support::PlayTouches(Host(), {{0, 0, "began", at.x, at.y}, {10, 0, "ended", at.x, at.y}});
    Step(5);
    EXPECT_EQ(passenger->State(), State::GroundPickup);
    EXPECT_EQ(passenger->GetTransform()->Position(), before) << "a tap does not lift it";
    EXPECT_FALSE(Audio(passenger)->IsPlaying(Passenger::SoundPickup));
    Step(7);
    EXPECT_EQ(passenger->State(), State::GroundDropInPlane);
    // The row stands left of the plane, so the seat at x 3.5 is closer than the one at 4.5. The
    // seat is assigned when the hop starts, not when it lands.
    EXPECT_EQ(passenger->Seat(), Seat(1)) << "the nearer seat";
    EXPECT_TRUE(Audio(passenger)->IsPlaying(Passenger::SoundPickup)) << "on release";
    EXPECT_FALSE(Audio(passenger)->IsPlaying(Passenger::SoundPlace));
    ASSERT_TRUE(Seated(passenger));
    EXPECT_TRUE(Audio(passenger)->IsPlaying(Passenger::SoundPlace)) << "on arrival";
    EXPECT_EQ(passenger->GetTransform()->Parent(), Seat(1)->Transform());
    EXPECT_EQ(passenger->TouchArea()->Priority(), Passenger::TouchPriorityInPlane);
    // The list is indexed by seat, so the empty seat 0 keeps its place as Unknown and Mossa comes
    // second.
    EXPECT_EQ(Aerivo::StoryManager::Instance()->Passengers(),
              (std::vector<PassengerType>{PassengerType::Unknown, PassengerType::Mossa}))
        << "one entry per seat";
}

TEST_F(PassengerDragTest, ThePassengersOwnTouchAreaLooksThroughWhicheverFlightCameraIsCurrent) {
    Passenger* passenger = MakePassenger("Nell");
    // The child carries a touch area of its own, so a lookup that also accepted children could
    // return the wrong one.
    Engine::GameObject* decoy = Engine::GameObject::Create("Decoy");
    decoy->GetTransform()->SetParent(passenger->GetTransform(), false);
    decoy->AddComponent<PelkTouch::TouchArea>();
    PelkTouch::TouchArea* area = passenger->TouchArea();
    EXPECT_EQ(area->GetGameObject(), passenger->GetGameObject()) << "not a child's area";
    EXPECT_EQ(area->Priority(), Passenger::TouchPriorityDefault);
    EXPECT_EQ(area->Camera(), eye->GetGameObject()->GetComponent<Engine::Camera>());
    // DestroyImmediate takes effect within the call. The next fetch must therefore report no
    // camera instead of the one remembered from the fetch before.
    Engine::Object::DestroyImmediate(eye->GetGameObject());
    EXPECT_EQ(passenger->TouchArea()->Camera(), nullptr) << "set again on every fetch";
}

TEST_F(PassengerDragTest, TwoPassengersTappedTowardOneSeatTakeItAndTheNextNearest) {
    Passenger* first = PassengerOf(PassengerType::Mossa);
    Passenger* second = PassengerOf(PassengerType::Pirrel);
    const Engine::Vector2 a = Pixel(Middle(first));
    const Engine::Vector2 b = Pixel(Middle(second));
    // Both fingers go down in frame 0, but finger 0 lifts in frame 2 and finger 1 in frame 3. The
    // order of release decides: the first passenger claims the nearer seat 1 while still in the
    // air, and the second has to take seat 0.
    Support::PlayTouches(
        Host(),
        {{0, 0, "began", a.x, a.y}, {0, 1, "began", b.x, b.y}, {2, 0, "ended", a.x, a.y}, {3, 1, "ended", b.x, b.y}});
    Step(6);
    EXPECT_EQ(first->Seat(), Seat(1));
    EXPECT_EQ(second->Seat(), Seat(0));
    ASSERT_TRUE(Seated(first));
    ASSERT_TRUE(Seated(second));
}

TEST_F(PassengerDragTest, TappedWithoutASeatItIsBackOnItsPointAtOnceButFallsAndReappearsFromElsewhere) {
    Seat(0)->GetGameObject()->SetActive(false); // inactive seats still count
    // Filling both seats leaves the tapped passenger nowhere to hop. The offset of one skips the
    // first type.
    for (size_t i = 0; i < 2; ++i)
        Seat(i)->SetPassenger(PassengerOf(Types[i + 1]));
    Passenger* passenger = PassengerOf(PassengerType::Tumbo);
    PassengerButton* button = ButtonOf(PassengerType::Tumbo);

    // Standing on its own point it is back on the button at once, waving.
    Tap(passenger);
    EXPECT_EQ(passenger->State(), State::GroundWave);
    EXPECT_EQ(passenger->GetTransform()->Parent(), button->PassengerPosition());

    // Away from it, it falls out of view, then pops up on its button from almost nothing and waves.
    passenger->GetTransform()->SetParent(nullptr, true);
    // With its parent removed and its position changed, it no longer stands on its button's point,
    // which is what separates this half of the test from the first.
    passenger->SetPosition({0, 4});
    Step();
    Tap(passenger);
    EXPECT_EQ(passenger->State(), State::GroundDropOnGround);
    EXPECT_EQ(passenger->DepthGroup(), manager->DepthGroupGround());
    float lowest = passenger->Position().y;
    // The predicate also records the height, because by the time the state changes the passenger
    // is already back on its button and the depth of the fall can no longer be read.
    ASSERT_GE(StepUntil([&] {
                  lowest = std::min(lowest, passenger->Position().y);
                  return passenger->State() != State::GroundDropOnGround;
              }),
              0);
    EXPECT_LT(lowest, -3.0f) << "below the view";
    EXPECT_EQ(passenger->State(), State::GroundWave);
    EXPECT_EQ(passenger->GetTransform()->Parent(), button->PassengerPosition());
    EXPECT_EQ(passenger->DepthGroup(), nullptr);
    EXPECT_NEAR(passenger->GetTransform()->LocalScale().x, 0.01f, 0.01f);
    // The comparison with One is exact, so the growth must end on full size and not merely come
    // close to it.
    const int frames = StepUntil([&] { return passenger->GetTransform()->LocalScale() == Engine::Vector3::One(); });
    EXPECT_GT(frames, 10);
    EXPECT_LT(frames, 60) << "within a second";
}

TEST_F(PassengerDragTest, AGentleReleaseSeatsAwayFromTheButtonsAndDropsOverThem) {
    struct Case {
        const char* name;
        PassengerType who;
        Engine::Vector2 to;
        State after;
    };
    // Where the passenger is let go decides the outcome. In the second case seat 0 is still free,
    // since Mossa took seat 1, so Pirrel's fall comes from being over the row and not from a full
    // plane.
    for (const Case c :
         {Case{"above the row", PassengerType::Mossa, {-2, 4}, State::GroundDropInPlane},
          Case{"over the row, away from its point", PassengerType::Pirrel, {-3.2f, 1.0f}, State::GroundDropOnGround}}) {
        SCOPED_TRACE(c.name);
        Passenger* passenger = PassengerOf(c.who);
        // Slow enough to settle: moved over half a second and held a second.
        Drag(passenger, c.to, 30, 60);
        EXPECT_EQ(passenger->State(), c.after);
        if (c.after == State::GroundDropOnGround) continue;
        // From (-2, 4), seat 1 is 5.5 units away horizontally and seat 0 is 6.5.
        EXPECT_EQ(passenger->Seat(), Seat(1));
        ASSERT_TRUE(Seated(passenger));
    }
}

TEST_F(PassengerDragTest, ADraggedPassengerIsLiftedToTheFrontAndNeverGoesBelowTheGroundLine) {
    Passenger* passenger = PassengerOf(PassengerType::Tumbo);
    const Engine::Vector2 from = Pixel(Middle(passenger));
    // The target keeps the passenger's x and lies below the ground, so the pull is straight down.
    const Engine::Vector2 down = Pixel({passenger->Position().x, -2});
    std::vector<Support::TouchStep> steps = {{0, 0, "began", from.x, from.y}};
    // No touch ends in this list, and the last move is in frame 60. After the 55 steps below the
    // passenger is therefore still held, as the check of the drag depth group needs.
    for (int i = 2; i <= 60; ++i)
        steps.push_back({i, 0, "moved", down.x, down.y});
    Support::PlayTouches(Host(), steps);
    float lowest = passenger->Position().y;
    for (int i = 0; i < 55; ++i) {
        Step();
        lowest = std::min(lowest, passenger->GetTransform()->Position().y);
    }
    EXPECT_EQ(passenger->DepthGroup(), manager->DepthGroupDrag());
    EXPECT_LT(passenger->GetTransform()->Position().z, -3.9f);
    // The tolerance works both ways: the passenger may neither sink through the line nor stop
    // short of it.
    EXPECT_NEAR(lowest, passenger->GroundLevelFullBounds(), 1e-4f) << "pressed down onto the line";
    EXPECT_GE(passenger->Velocity().y, 0.0f) << "no downward speed left";
}

TEST_F(PassengerDragTest, AFlickFliesOffUnderGravityAndComesBackWaving) {
    Passenger* passenger = PassengerOf(PassengerType::Tumbo);
    // Three units in three frames, let go at once: the spring still carries it.
    Drag(passenger, {-3, 5}, 3, 0);
    // The remaining speed is what sets a flick apart from a gentle release. Both seats are free
    // here, yet the passenger takes neither.
    EXPECT_GT(passenger->Velocity().Magnitude(), 1.0f);
    EXPECT_EQ(passenger->State(), State::GroundDropOnGround);
    EXPECT_EQ(passenger->Seat(), nullptr);
    ASSERT_GE(StepUntil([&] { return passenger->State() == State::GroundWave; }), 0);
    EXPECT_EQ(passenger->GetTransform()->Parent(), ButtonOf(PassengerType::Tumbo)->PassengerPosition());
}

TEST_F(PassengerDragTest, ATouchOnASeatedPassengerUnseatsItAndTheTripForgetsIt) {
    Passenger* passenger = PassengerOf(PassengerType::Pirrel);
    Tap(passenger);
    ASSERT_TRUE(Seated(passenger));
    Step();
    const Engine::Vector2 at = Pixel(Middle(passenger));
    // Only the start of a touch is played, so the seat is given up on contact, before any movement
    // or release.
    Support::PlayTouches(Host(), {{0, 0, "began", at.x, at.y}});
    Step(2);
    EXPECT_EQ(passenger->State(), State::GroundPickup);
    EXPECT_TRUE(Seat(0)->IsEmpty() && Seat(1)->IsEmpty());
    EXPECT_EQ(passenger->Seat(), nullptr);
    // Unseating sets the seat's entry back to Unknown; the list keeps its length of two.
    EXPECT_EQ(Aerivo::StoryManager::Instance()->Passengers(),
              (std::vector<PassengerType>{PassengerType::Unknown, PassengerType::Unknown}));
}

TEST_F(PassengerDragTest, AHopIntoASeatThatVanishesEndsOnTheGround) {
    Passenger* passenger = PassengerOf(PassengerType::Tumbo);
    Tap(passenger);
    // This has to stop the test on failure, because the next line follows the passenger's seat
    // pointer, which is set only during or after a hop.
    ASSERT_EQ(passenger->State(), State::GroundDropInPlane);
    Engine::Object::DestroyImmediate(passenger->Seat()->GetGameObject());
    Step(2);
    EXPECT_EQ(passenger->State(), State::GroundDropOnGround);
}

// The throw itself, without the scene: the hop's top and where it lands after its flight time.
TEST(PassengerThrowTest, AHopRisesItsClearanceAboveTheHigherPointAndLandsOnTheTarget) {
    Engine::Physics2D::SetGravity({0, -10});
    struct Case {
        Engine::Vector3 from, to;
        float clearance;
    };
    // The cases cover a hop straight up, a long one that also changes depth, one down to a lower
    // point and one that lands where it started.
    for (const Case c : {Case{{0, 0, 0}, {0, 2, 0}, 1}, Case{{-6, 0.5f, -4}, {4.5f, 3.25f, 0}, 2.5f},
                         Case{{0, 3, 0}, {2, 0, 1}, 1}, Case{{1, 1, 1}, {1, 1, 1}, 1}}) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        const Engine::Vector3 v = Passenger::GetThrowVelocity(c.from, c.to, c.clearance);
        // With gravity 10, a rise is v.y squared divided by 20. In the first case the top must be
        // 2 + 1 = 3, so v.y is about 7.75.
        const float top = c.from.y + v.y * v.y / 20.0f;
        EXPECT_NEAR(top, std::max(c.from.y, c.to.y) + c.clearance, 1e-4f);
        // Flight time is the climb, v.y / 10, plus the fall from the top to the target. In the
        // first case that is 0.77 s + 0.45 s, about 1.22 s. Nothing accelerates x and z here, so
        // they grow evenly over that time.
        const float time = v.y / 10.0f + std::sqrt(2.0f * (top - c.to.y) / 10.0f);
        const Engine::Vector3 landing = c.from + Engine::Vector3(v.x, 0, v.z) * time;
        EXPECT_NEAR(landing.x, c.to.x, 1e-4f);
        EXPECT_NEAR(landing.z, c.to.z, 1e-4f);
    }
    // No vertical gravity: no hop to aim, and no NaN.
    Engine::Physics2D::SetGravity({3, 0});
    // The horizontal pull of 3 does not matter: a zero y component alone gives the zero vector.
    EXPECT_EQ(Passenger::GetThrowVelocity({0, 0, 0}, {2, 1, 0}, 1), Engine::Vector3::Zero());
}

TEST_F(PassengerDragTest, TheHopClearsASeatStraightAboveByOneAndAFarOneByAtMostTwoAndAHalf) {
    struct Case {
        Engine::Vector3 seat; // world
        float top;            // of the hop
    };
    Passenger* passenger = PassengerOf(PassengerType::Tumbo);
    const float x = passenger->Position().x;
    // Straight above the passenger's feet at 0.6; far to the right.
    for (const Case c : {Case{{x, 3, 0}, 4.0f}, Case{{6, 3.25f, 0}, 5.75f}}) {
        Seat(0)->Transform()->SetPosition(c.seat);
        // Seating by hand starts the hop and sets its velocity at once. No frame is stepped before
        // the check, so the passenger is still at its starting point and the top follows from
        // position and speed: 3 + 1 = 4 and 3.25 + 2.5 = 5.75.
        Seat(0)->SetPassenger(passenger);
        const Engine::Vector3 v = passenger->Velocity();
        EXPECT_NEAR(passenger->GetTransform()->Position().y + v.y * v.y / (2 * Gravity), c.top, 1e-3f);
        // The seat is emptied and the passenger put back and set idle, so that the second hop
        // starts from the same point as the first.
        Seat(0)->SetPassenger(nullptr);
        manager->PutBackOnButton(passenger);
        passenger->SetState(State::GroundIdle);
    }
}

} // namespace

/*
 * Checks how a plane works with its seats: their order, the trip list they write, take-off,
 * reactions, teleports, the drag arrow and the filling of seats by character. Most tests use a
 * plane that skips its start but runs its frames, and put passengers into the seats directly. A
 * change in a seat is written to the story manager's trip, and a changed trip list is handed to
 * the plane to fill the seats, so both directions are covered. The last fixture also writes a
 * small set of passenger assets, from which the seats make their own passengers.
 */
#include "MapTest.h"
#include "PassengerTest.h"

#include "src/game/StoryManager.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/PassengerSeatArrow.h"
#include "src/game/interactive/ITeleportableObserver.h"

#include "engine/core/LogType.h"
#include "engine/core/math/Quaternion.h"
#include "engine/data/EnumName.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace PassengerTest;
using Aerivo::PassengerType;
using Types = std::vector<PassengerType>;

// A plane that does not start on the runway but runs its frame (seat placement included) and its state entries.
class ParkedPlane : public PlaneController {
protected:
    void Start() override {}
};

// With its late update emptied the camera does not follow the plane, so the teleport test sees
// only what the plane itself tells it.
class StillCamera : public Aerivo::Flying::CameraController {
protected:
    void LateUpdate() override {}
};

// A trail-like component under the plane that notes the displacements it is told of.
class TeleportProbe : public Engine::Behaviour, public Aerivo::Interactive::ITeleportableObserver {
public:
    // One entry per notice, so the list shows both the displacement and how often it was told.
    std::vector<Engine::Vector2> deltas;
    void OnTeleport(Aerivo::Interactive::ITeleportable*, const Engine::Vector2& delta) override {
        deltas.push_back(delta);
    }
};

// A plane with seats numbered out of hierarchy order: the children are seats 2, 0 and 1 (the last one inactive).
class PlaneSeatTest : public PassengerTest::PassengerTest {
public:
    PlaneController* plane = nullptr;
    Engine::Transform* roll = nullptr;

    // Without seats it returns before the step, so such a plane has not yet run a frame when the
    // test gets it.
    void MakePlane(bool withSeats = true) {
        Engine::GameObject* object = Engine::GameObject::Create("Plane");
        plane = object->AddComponent<ParkedPlane>();
        roll = Engine::GameObject::Create("Roll")->GetTransform();
        roll->SetParent(object->GetTransform(), false);
        plane->SetVisualsTransform(roll);
        if (!withSeats) return;
        for (int number : {2, 0, 1}) {
            Engine::GameObject* seat = Engine::GameObject::Create("Seat #" + std::to_string(number));
            seat->GetTransform()->SetParent(object->GetTransform(), false);
            // The x position equals the seat number, which lets a test recognise a seat by its
            // place.
            seat->GetTransform()->SetLocalPosition({static_cast<float>(number), 0.25f, 0.5f});
            seat->AddComponent<PassengerSeat>()->SetSeatNumber(number);
            // The seat is switched off only after its component has its number, so the plane must
            // look among inactive children too in order to find it.
            if (number == 1) seat->SetActive(false);
        }
        Step();
    }
    // The index is the place in the plane's sorted list and not the order of the children; a
    // missing seat throws instead of reading past the end.
    PassengerSeat* Seat(size_t i) { return plane->Seats().at(i).Get(); }
    // A trip that was never set reads as an empty list, so comparisons need no case of their own
    // for it.
    static Types Trip() { return Aerivo::StoryManager::Instance()->Passengers().value_or(Types{}); }
};

TEST_F(PlaneSeatTest, SeatsComeInSeatNumberOrderInactiveOnesIncludedAndWriteTheTripPerSeat) {
    MakePlane();
    ASSERT_EQ(plane->Seats().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Seat(static_cast<size_t>(i))->SeatNumber(), i);

    Passenger* passenger = MakePassenger("Pirrel");
    passenger->SetPassengerType(PassengerType::Pirrel);
    // The trip gets one entry per seat, in order, with Unknown for an empty one. So the passenger
    // in the middle seat gives Unknown, Pirrel, Unknown.
    Seat(1)->SetPassenger(passenger);
    EXPECT_EQ(Trip(), (Types{PassengerType::Unknown, PassengerType::Pirrel, PassengerType::Unknown}));

    // The same passenger again reports nothing: the trip, changed behind the plane's back, stays as it is.
    Aerivo::StoryManager::Instance()->SetPassengers(Types{PassengerType::Dervy});
    Seat(1)->SetPassenger(passenger);
    EXPECT_EQ(Trip(), Types{PassengerType::Dervy});
    // Emptying the seat is a change again, so the whole list is written anew and the Dervy set by
    // hand is gone.
    Seat(1)->SetPassenger(nullptr);
    EXPECT_EQ(Trip(), (Types{PassengerType::Unknown, PassengerType::Unknown, PassengerType::Unknown}));
}

TEST_F(PlaneSeatTest, OnlyASeatedPassengerOrNoSeatAtAllLetsTheStoppedPlaneTakeOff) {
    MakePlane(false);
    plane->SetState(PlaneControllerState::Stopped);
    EXPECT_TRUE(plane->CanTakeOff()) << "no seats";

    // A second plane beside the first: the fixture's pointer moves on, and the checks below are
    // about the one with seats.
    MakePlane();
    plane->SetState(PlaneControllerState::Stopped);
    EXPECT_FALSE(plane->CanTakeOff());
    Passenger* passenger = MakeLoadedPassenger(false);
    Seat(0)->SetPassenger(passenger);
    EXPECT_FALSE(plane->CanTakeOff()) << "still hopping in";
    // Being assigned to a seat is not enough; the passenger's state decides whether it counts as
    // seated, and this one does.
    passenger->SetState(State::GroundInflightIdle);
    EXPECT_TRUE(plane->CanTakeOff());
}

TEST_F(PlaneSeatTest, ThePlanesStatesReachItsPassengersAndArrivingPutsTheSeatsAway) {
    MakePlane();
    Passenger* passenger = MakeLoadedPassenger(false);
    Seat(0)->SetPassenger(passenger);
    // The passenger was still on its way in, so taking off has to cut that short and put it into a
    // flight state in the same call.
    plane->SetState(PlaneControllerState::TakingOff);
    EXPECT_TRUE(passenger->IsSeated()) << "seated at once";
    EXPECT_EQ(passenger->State(), State::InflightLoading);
    plane->SetState(PlaneControllerState::Arrived);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(Seat(i)->GetGameObject()->ActiveSelf());
}

TEST_F(PlaneSeatTest, SeatsStayOnTheNearSideWhileThePlaneIsRolled) {
    MakePlane();
    struct Case {
        float rollX;
        float z;
    };
    // The rolled case comes first, so the second one shows that the seats also come back from -0.5
    // to 0.5.
    for (const Case c : {Case{180, -0.5f}, Case{0, 0.5f}}) {
        // Only the looks are turned and no roll flag is set, so the seats take their side from the
        // rotation itself.
        roll->SetLocalRotation(Engine::Quaternion::Euler(c.rollX, 0, 0));
        Step();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(Seat(i)->Transform()->LocalPosition().z, c.z) << c.rollX;
            EXPECT_FLOAT_EQ(Seat(i)->Transform()->LocalPosition().x, static_cast<float>(Seat(i)->SeatNumber()));
        }
    }
}

TEST_F(PlaneSeatTest, EachSeatedPassengerReactsAtItsOwnMomentWithinFourTenthsOfASecond) {
    MakePlane();
    plane->DoPassengerReaction(Aerivo::Flying::PassengerReaction::Happy, true); // nobody aboard: nothing to do
    std::vector<Passenger*> passengers;
    for (size_t i = 0; i < 3; ++i) {
        Passenger* passenger = MakeLoadedPassenger(false, "P" + std::to_string(i));
        // One list per reaction, indexed by the reaction's value. Only Happy has a state, and just
        // one, so the outcome does not depend on a random pick.
        std::vector<Passenger::PassengerStateList> lists(3);
        lists[static_cast<size_t>(Aerivo::Flying::PassengerReaction::Happy)].m_States = {State::InflightYay};
        passenger->SetReactionStates(lists);
        Seat(i)->SetPassenger(passenger);
        passenger->SetState(State::InflightIdle);
        passengers.push_back(passenger);
    }
    // The passengers have to be at rest before the reaction is asked for. StepUntil gives a
    // negative result when the condition is not met in time, which stops the test here.
    ASSERT_GE(StepUntil([&] {
                  return std::all_of(passengers.begin(), passengers.end(),
                                     [](Passenger* p) { return p->State() == State::InflightIdle; });
              }),
              0);
    Engine::Ref<Passenger> removed(passengers[2]);
    const float start = Engine::Time::Time();
    plane->DoPassengerReaction(Aerivo::Flying::PassengerReaction::Happy, false);
    // The third passenger is destroyed after the reaction was asked for but before any frame has
    // run, so its waiting reaction meets a passenger that no longer exists.
    Engine::Object::DestroyImmediate(passengers[2]->GetGameObject());
    std::map<size_t, float> reacted;
    // Forty frames are about 0.67 s, well beyond the longest wait of 0.4 s.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        // Only the first two are looked at, as the third pointer is dangling by now. The first
        // frame in the new state is kept and later ones do not overwrite it.
        for (size_t i = 0; i < 2; ++i)
            if (!reacted.count(i) && passengers[i]->State() == State::InflightYay)
                reacted[i] = Engine::Time::Time() - start;
    }
    ASSERT_EQ(reacted.size(), 2u);
    for (const auto& [i, when] : reacted)
        EXPECT_LE(when, 0.4f + 1.0f / 60.0f) << i;
    // The reference does not keep its object alive and reads as empty once that is destroyed,
    // which confirms that the passenger was really gone during the wait.
    EXPECT_FALSE(removed);
}

TEST_F(PlaneSeatTest, ATeleportHoldsThePlaneAndHandsItsDisplacementToWhatItCarries) {
    MakePlane(false);
    Engine::GameObject* eye = Engine::GameObject::Create("Camera");
    eye->AddComponent<Engine::Camera>()->SetEnabled(false);
    auto* camera = eye->AddComponent<StillCamera>();
    Engine::GameObject* attach = Engine::GameObject::Create("TrailAttach");
    // The probe hangs below the looks and not on the plane itself, so the notice has to reach
    // further down the tree.
    attach->GetTransform()->SetParent(roll, false);
    auto* trail = attach->AddComponent<TeleportProbe>();
    Engine::GameObject* off = Engine::GameObject::Create("Off");
    off->GetTransform()->SetParent(roll, false);
    auto* inactive = off->AddComponent<TeleportProbe>();
    // Switched off after its probe was added, to show that inactive objects are left out of the
    // notice.
    off->SetActive(false);

    plane->SetState(PlaneControllerState::FlightDisabled);
    EXPECT_FALSE(plane->OnTeleportBegin(nullptr)) << "already held by another";
    plane->SetState(PlaneControllerState::Stopped);
    EXPECT_FALSE(plane->OnTeleportBegin(nullptr)) << "not flying";
    // A refused teleport must leave the state as it was, or the plane would stay held with nobody
    // to let it go.
    EXPECT_EQ(plane->State(), PlaneControllerState::Stopped);

    plane->SetState(PlaneControllerState::Flying);
    plane->SetPosition({2, 30});
    plane->SetActualVelocity({5, 1});
    // The calls follow the course of a teleport: begin holds the plane and stops it, will comes
    // before the move, did after it, and end lets the plane fly again.
    ASSERT_TRUE(plane->OnTeleportBegin(nullptr));
    EXPECT_EQ(plane->State(), PlaneControllerState::FlightDisabled);
    EXPECT_EQ(plane->Velocity(), Engine::Vector2::Zero());
    plane->OnWillTeleport(nullptr);
    EXPECT_TRUE(camera->IsSuspendingKeepPlaneOnScreen());
    // From (2, 30) to (12, 32) is a displacement of (10, 2). The plane works it out from the
    // position it had before the move, since nobody passes it in.
    plane->SetPosition({12, 32});
    plane->OnDidTeleport(nullptr);
    EXPECT_EQ(trail->deltas, std::vector<Engine::Vector2>{Engine::Vector2(10, 2)});
    EXPECT_TRUE(inactive->deltas.empty());
    plane->OnTeleportEnd(nullptr);
    EXPECT_EQ(plane->State(), PlaneControllerState::Flying);
}

TEST_F(PlaneSeatTest, ASeatsArrowFadesInBouncesAndFadesOutFromWhereItWasWhenTheDragEnds) {
    MakePlane();
    Seat(0)->HideArrow(); // no arrow: nothing happens
    Engine::GameObject* object = Engine::GameObject::Create("Arrow");
    object->GetTransform()->SetParent(Seat(0)->Transform(), false);
    Engine::GameObject* visuals = Engine::GameObject::Create("Visuals");
    visuals->GetTransform()->SetParent(object->GetTransform(), false);
    visuals->AddComponent<Engine::MeshFilter>()->SetSharedMesh(mesh);
    auto* renderer = visuals->AddComponent<Engine::MeshRenderer>();
    // The look starts fully transparent, so any alpha above zero has to come from the arrow's
    // fade.
    renderer->GetMaterial()->SetColor(Engine::Color(1, 1, 1, 0));
    // Added after the look exists, because the arrow finds its visuals among its children by
    // itself, as the check below shows.
    auto* arrow = object->AddComponent<Aerivo::Flying::PassengerSeatArrow>();
    Seat(0)->SetArrow(arrow);
    EXPECT_EQ(arrow->VisualsTransform(), visuals->GetTransform());

    arrow->Show();
    Step(18); // 0.3 s of waiting
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetColor().a, 0.0f);
    // Nine frames are 0.15 s, which leaves the fade part of the way. A value between the two
    // limits is needed, so that the fade out has something to start from other than 0 or 1.
    Step(9);
    const float reached = renderer->GetMaterial()->GetColor().a;
    EXPECT_GT(reached, 0.3f);
    EXPECT_LT(reached, 1.0f);

    Engine::Ref<Aerivo::Flying::PassengerSeatArrow> held(arrow);
    // The seat is not called directly: the plane hears that the drag has ended and passes it on to
    // the arrows of its seats.
    plane->OnDragPassengerStop(nullptr);
    Step();
    const float fading = renderer->GetMaterial()->GetColor().a;
    EXPECT_LT(fading, reached);
    EXPECT_GT(fading, 0.0f) << "from the alpha reached, not from 1";
    // A third of a second is enough for the rest of the fade. The arrow pointer is not used after
    // this, only the reference, which can tell that its object is gone.
    Step(20);
    EXPECT_FALSE(held) << "faded out and destroyed";
}

// Seats that make their passengers by character, from the built-in set "Passengers" of a small asset root: Tumbo
// and Pirrel are passengers, "Stray" is a template without one.
class SeatTypeTest : public Support::MapTest {
public:
    PlaneController* plane = nullptr;

    void SetUp() override {
        // The base set-up comes first because the asset files below are written with its helpers.
        Support::MapTest::SetUp();
        // File name, object name and character are the same word, so one loop can write both
        // templates; the identifiers tie them to the set further down.
        for (const auto& [name, guid] : std::vector<std::pair<std::string, std::string>>{
                 {"Tumbo", "0000000000000000000000000000a001"}, {"Pirrel", "0000000000000000000000000000a002"}}) {
            Write("Passengers/" + name + ".template",
                  R"({"guid": ")" + guid + R"(", "root": {"name": ")" + name +
                      R"(", "components": [{"type": "Aerivo.Flying.Passenger", "fields": {"m_PassengerType": ")" +
                      name + R"("}}]}})");
        }
        Write("Passengers/Stray.template",
              R"({"guid": "0000000000000000000000000000a003", "root": {"name": "Stray"}})");
        // Dervy points at the template without a passenger, which gives the failing entry, and
        // other characters such as Quilla have none. All files are written before a seat asks for
        // a passenger.
        WriteSettings("Resources/Passengers.settings", "0000000000000000000000000000a000",
                      "Aerivo.Flying.PassengerSpawnSet", R"("m_Passengers": [
            {"m_PassengerType": "Tumbo", "m_Prefab": {"guid": "0000000000000000000000000000a001"}},
            {"m_PassengerType": "Pirrel", "m_Prefab": {"guid": "0000000000000000000000000000a002"}},
            {"m_PassengerType": "Dervy", "m_Prefab": {"guid": "0000000000000000000000000000a003"}}])");
        Engine::GameObject* object = Engine::GameObject::Create("Plane");
        plane = object->AddComponent<ParkedPlane>();
        for (int number : {0, 1}) {
            Engine::GameObject* seat = Engine::GameObject::Create("Seat #" + std::to_string(number));
            seat->GetTransform()->SetParent(object->GetTransform(), false);
            seat->AddComponent<PassengerSeat>()->SetSeatNumber(number);
        }
        Step();
    }
    PassengerSeat* Seat(size_t i) { return plane->Seats().at(i).Get(); }
    // Asks the seats themselves and not the trip list, so the two can be compared; an empty seat
    // gives Unknown.
    Types SeatTypes() {
        Types types;
        for (const auto& seat : plane->Seats())
            types.push_back(seat->PassengerType());
        return types;
    }
};

TEST_F(SeatTypeTest, TheTripsListFillsTheSeatsInOrderAndKeepsPassengersOfTheSameCharacter) {
    using P = PassengerType;
    struct Case {
        const char* name;
        Types list;
        Types seats;
        bool keepsFirst; // the passenger of seat 0 is the one from before
    };
    // The cases run on the same two seats, each starting from what the last one left. The longer
    // list fills both and drops its third entry, the equal one changes nothing, the shorter one
    // empties seat 1, another character replaces the Tumbo of seat 0, and the empty list clears
    // both.
    for (const Case& c : {Case{"longer", {P::Tumbo, P::Pirrel, P::Tumbo}, {P::Tumbo, P::Pirrel}, false},
                          Case{"equal", {P::Tumbo, P::Pirrel}, {P::Tumbo, P::Pirrel}, true},
                          Case{"shorter", {P::Tumbo}, {P::Tumbo, P::Unknown}, true},
                          Case{"another character", {P::Pirrel}, {P::Pirrel, P::Unknown}, false},
                          Case{"none", {}, {P::Unknown, P::Unknown}, false}}) {
        SCOPED_TRACE(c.name);
        // A reference and not a plain pointer, since the passenger may be destroyed by the change.
        // It is asked again below, and the comparison is left out when there is no earlier
        // passenger left to compare with.
        Engine::Ref<Passenger> before(Seat(0)->Passenger());
        plane->OnPassengerListChanged(c.list);
        EXPECT_EQ(SeatTypes(), c.seats);
        if (c.keepsFirst) {
            EXPECT_EQ(Seat(0)->Passenger(), before.Get());
        } else if (before) {
            EXPECT_NE(Seat(0)->Passenger(), before.Get());
        }
        // The stored trip ends up with one entry per seat: Tumbo, Pirrel, Tumbo is kept as Tumbo,
        // Pirrel, and a lone Tumbo gets an Unknown behind it.
        EXPECT_EQ(Aerivo::StoryManager::Instance()->Passengers().value_or(Types{}), c.seats);
    }
}

TEST_F(SeatTypeTest, AnEntryThatIsNoPassengerIsLoggedAndLeavesTheSeatEmpty) {
    // A real passenger goes in first, so that the failing entry after it has something to remove.
    Seat(0)->SetPassengerType(PassengerType::Tumbo);
    Seat(0)->SetPassengerType(PassengerType::Dervy);
    EXPECT_TRUE(Seat(0)->IsEmpty()) << "the previous passenger was let go";
    bool logged = false;
    for (const Engine::LogMessage& log : Logs())
        logged |= log.type == Engine::LogType::Error && log.message == "Stray is not a passenger!";
    EXPECT_TRUE(logged);
    // Destroyed objects may stay until the end of the frame, so a step passes before the search
    // for the copy made from the template.
    Step();
    EXPECT_EQ(Engine::GameObject::Find("Stray(Clone)"), nullptr);
    Seat(1)->SetPassengerType(PassengerType::Quilla); // no entry at all
    EXPECT_TRUE(Seat(1)->IsEmpty());
}

} // namespace

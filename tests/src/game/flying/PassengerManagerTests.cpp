/*
 * Checks how the manager fills the button row, keeps it alive while the scene waits and clears it
 * again. The scene state drives most of it: spawning can begin earlier, but the buttons pop up,
 * follow the camera and have their passengers fidget during the wait for take-off. A test usually
 * calls Board() first, then changes a state, seat or button and steps frames, since spawning,
 * despawning and fidgeting happen over time. Passengers and buttons refer to each other, and the
 * last test covers how one is found from the other.
 */
#include "BoardingTest.h"

#include "engine/core/LogType.h"

#include <algorithm>
#include <set>

namespace {

using namespace BoardingTest;
using BoardingTest::BoardingTest;

// An empty list also counts as all visible, so this says something only while the fixture has
// buttons.
bool AllVisible(const std::vector<PassengerButton*>& buttons) {
    return std::all_of(buttons.begin(), buttons.end(), [](PassengerButton* b) { return b->IsVisible(); });
}

TEST_F(BoardingTest, ASpawnStandsEachCharacterOnItsButtonOnceAndPopsTheButtonsUpWhenTheSceneWaits) {
    // The scene is not yet waiting: the passengers stand, the buttons stay hidden.
    scene->SetState(FlyingSceneState::PreparingToLoad);
    manager->SpawnPassengers();
    // No frame lies between the two calls, so the second one arrives while the first is still at
    // work.
    manager->SpawnPassengers();
    Step();
    ASSERT_EQ(manager->Passengers().size(), Types.size()) << "a second call while spawning spawns nothing";
    for (PassengerButton* button : buttons) {
        Passenger* passenger = button->Passenger();
        ASSERT_NE(passenger, nullptr) << button->Name();
        EXPECT_EQ(passenger->PassengerType(), button->PassengerType());
        EXPECT_EQ(passenger->GetTransform()->Parent(), button->PassengerPosition());
        EXPECT_FALSE(button->IsVisible());
    }
    // Some more frames show that the buttons are being held back, not just a frame late.
    Step(5);
    EXPECT_FALSE(AllVisible(buttons));

    scene->SetState(FlyingSceneState::AwaitingTakeOff);
    Step();
    EXPECT_TRUE(AllVisible(buttons)) << "all together";
    EXPECT_EQ(manager->Passengers().size(), Types.size());

    // The list keeps the row's order whatever the shuffle did.
    std::vector<float> xs;
    // A set drops duplicates, so a size equal to that of Types means no character was given to two
    // buttons.
    std::set<PassengerType> types;
    for (const auto& button : manager->PassengerButtons()) {
        xs.push_back(button->Transform()->LocalPosition().x);
        types.insert(button->PassengerType());
    }
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    EXPECT_EQ(types.size(), Types.size());
}

TEST_F(BoardingTest, ASecondBoardingReplacesEveryPassengerOfTheFirstSeatedOrNot) {
    MakeSeatedPlane({{0.5f, 0.25f, 0}});
    Board();
    // A Ref turns false once its object is destroyed, whereas a plain pointer would dangle and
    // could not be tested below.
    std::vector<Engine::Ref<Passenger>> first;
    for (Passenger* passenger : manager->Passengers())
        first.emplace_back(passenger);
    Seat(0)->SetPassenger(PassengerOf(PassengerType::Pirrel));
    // The passenger is fetched through the seat in each check, with null ruled out first, so the
    // wait also covers a seat that has nobody yet.
    ASSERT_GE(StepUntil([&] { return Seat(0)->Passenger() && Seat(0)->Passenger()->IsSeated(); }), 0);

    manager->SpawnPassengers();
    Step(2);
    for (const auto& passenger : first)
        EXPECT_FALSE(passenger) << "destroyed";
    EXPECT_EQ(manager->Passengers().size(), Types.size());
    for (PassengerButton* button : buttons)
        EXPECT_NE(button->Passenger(), nullptr);
}

TEST_F(BoardingTest, ATemplateWithoutAPassengerIsLoggedDestroyedAndLeavesItsButtonEmpty) {
    Engine::GameObject* stray = Engine::GameObject::Create("Stray");
    stray->GetTransform()->SetParent(templates->GetTransform(), false);
    // Entry 1 belongs to Pirrel and now points to an object without a Passenger. Removing entry 2
    // afterwards does not move it, so the two kinds of failure stay on separate characters.
    set->m_Passengers[1].m_Prefab = Shared(stray);
    set->m_Passengers.erase(set->m_Passengers.begin() + 2); // Mossa has no entry at all
    scene->SetState(FlyingSceneState::AwaitingTakeOff);
    manager->SpawnPassengers();
    Step(2);
    EXPECT_EQ(ButtonOf(PassengerType::Pirrel)->Passenger(), nullptr);
    EXPECT_EQ(ButtonOf(PassengerType::Mossa)->Passenger(), nullptr);
    EXPECT_NE(ButtonOf(PassengerType::Tumbo)->Passenger(), nullptr);
    EXPECT_TRUE(AllVisible(buttons)) << "empty buttons are shown too";
    bool logged = false;
    // The whole log is searched, so other messages before or after this one do not matter.
    for (const Engine::LogMessage& log : Logs())
        logged |= log.type == Engine::LogType::Error && log.message == "Stray is not a passenger!";
    EXPECT_TRUE(logged);
    // Instantiated copies get "(Clone)" after their name. The template itself is still called
    // Stray, so looking for that name would find it.
    EXPECT_EQ(Engine::GameObject::Find("Stray(Clone)"), nullptr) << "the copy is not left behind";
}

TEST_F(BoardingTest, OneWaitingPassengerFidgetsAfterASecondAndThenEveryEightToTwelveSeconds) {
    Board();
    const float start = Engine::Time::Time();
    std::vector<float> fidgets;
    // A fidget passenger is back in GroundIdle when its animation ends; count each start of one.
    std::vector<State> last(Types.size(), State::GroundIdle);
    // Forty seconds suffice even for the slowest rhythm: 1 + 3 * 12 = 37 s already allows four
    // fidgets.
    while (Engine::Time::Time() - start < 40.0f) {
        Step();
        std::vector<Passenger*> passengers = manager->Passengers();
        for (size_t i = 0; i < passengers.size(); ++i) {
            const State now = passengers[i]->State();
            // Only the change into a fidget is counted, not the frames it lasts. All passengers
            // share one list of times, so two fidgeting together would show up as a gap near 0 and
            // fail the 8 s minimum.
            if (now != last[i] && (now == State::GroundBored || now == State::GroundWave))
                fidgets.push_back(Engine::Time::Time() - start);
            last[i] = now;
        }
    }
    ASSERT_GE(fidgets.size(), 3u);
    EXPECT_NEAR(fidgets[0], 1.0f, 0.1f);
    for (size_t i = 1; i < fidgets.size(); ++i) {
        EXPECT_GE(fidgets[i] - fidgets[i - 1], 8.0f - 0.05f);
        EXPECT_LE(fidgets[i] - fidgets[i - 1], 12.0f + 0.05f);
    }
}

TEST_F(BoardingTest, AHeldOrFallingPassengerNeverFidgetsAndNobodyFidgetsInItsPlace) {
    // Only Tumbo's button: whichever state it is in, the fidget of that turn goes to it or to nobody.
    for (size_t i = 1; i < buttons.size(); ++i)
        Engine::Object::DestroyImmediate(buttons[i]->GetGameObject());
    buttons.resize(1);
    // The root is set again after the other buttons are gone, so that the manager works with the
    // one that is left.
    manager->SetPassengerButtonsRoot(buttonsRoot);
    for (State held : {State::GroundPickup, State::GroundDropOnGround}) {
        SCOPED_TRACE(Engine::EnumName(held));
        // Boarding again replaces the passenger of the previous case, so the pointer has to be
        // fetched anew.
        Board();
        Passenger* passenger = manager->Passengers().at(0);
        passenger->SetPosition({-6, 3}); // away from its button point, or a drop would put it straight back
        passenger->SetState(held);
        // The velocity is cleared after the state change, so that no speed gained on entering the
        // state remains.
        passenger->SetVelocity(Engine::Vector3::Zero());
        // The first fidget is due after about a second, or 60 frames, so 90 frames include that
        // turn.
        for (int frame = 0; frame < 90; ++frame) {
            // Held in place: the fall would take it off screen and back.
            passenger->SetPosition({-6, 3});
            Step();
            // Checked in each frame, since a short fidget could be over by the end of the loop.
            ASSERT_EQ(passenger->State(), held) << "frame " << frame;
        }
    }
}

TEST_F(BoardingTest, LeavingTheWaitEndsTheRowsFollowingAndOnlyTakeOffOrTheHangarDespawn) {
    struct Case {
        FlyingSceneState next;
        bool despawns;
    };
    for (const Case c :
         {Case{FlyingSceneState::PlaneExitingPreMoments, false}, Case{FlyingSceneState::ShowingMoments, false},
          Case{FlyingSceneState::Flying, true}, Case{FlyingSceneState::InHangar, true}}) {
        SCOPED_TRACE(Engine::EnumName(c.next));
        // The previous case left the camera at x 5, so it goes back to 0 before the row is set up
        // again.
        eye->SetPosition({0, 2, -10});
        Board();
        eye->SetPosition({3, 2, -10});
        Step();
        EXPECT_FLOAT_EQ(buttonsRoot->Position().x, 3.0f) << "the row follows the camera while waiting";
        scene->SetState(c.next);
        // One frame passes in the new state before the camera moves on. A row that still followed
        // would end at 5 instead of 3.
        Step();
        eye->SetPosition({5, 2, -10});
        // A second and a half leaves time for a despawn to finish, so an empty list tells the two
        // outcomes apart.
        Step(90);
        EXPECT_FLOAT_EQ(buttonsRoot->Position().x, 3.0f) << "no longer followed";
        EXPECT_EQ(manager->Passengers().empty(), c.despawns);
    }
}

TEST_F(BoardingTest, AtTakeOffAnUnseatedPassengerGoesInTheFrameItsButtonVanishesAndASeatedOneStays) {
    MakeSeatedPlane({{0.5f, 0.25f, 0}});
    Board();
    Passenger* seated = PassengerOf(PassengerType::Mossa);
    Seat(0)->SetPassenger(seated);
    ASSERT_GE(StepUntil([&] { return seated->IsSeated(); }), 0);
    Engine::Ref<Passenger> waiting(PassengerOf(PassengerType::Tumbo));
    PassengerButton* button = ButtonOf(PassengerType::Tumbo);

    manager->DespawnUnseatedPassengers();
    int frames = 0;
    // The count stops the loop after 300 frames, or 5 s, if the button never vanishes; the
    // assertion below then reports it.
    while (button->IsVisible() && frames++ < 300) {
        EXPECT_TRUE(waiting) << "still on its shrinking button";
        Step();
    }
    ASSERT_FALSE(button->IsVisible());
    // The passenger gets one more frame to be gone after the button was last seen shrinking.
    Step();
    EXPECT_FALSE(waiting);
    // The whole list is compared, so the other unseated passengers must be gone as well and the
    // seated one must still be listed.
    EXPECT_EQ(manager->Passengers(), std::vector<Passenger*>{seated});
}

TEST_F(BoardingTest, TheButtonsAreaIsTheRowsBoxRaisedToItsLowestYAndIgnoresDepth) {
    for (PassengerButton* button : buttons)
        button->ShowImmediate();
    // The minimum of 0.4 lies inside the plates, so it cuts their lower part off: y 0.3 is on a
    // plate but no longer counts, while 0.6 does. The point at z -30 is far in front of the row
    // and still hits.
    manager->SetMinButtonY(0.4f);
    struct Case {
        Engine::Vector3 point;
        bool inside;
    };
    // The plates span x -6.8..-1.2 and y 0.2..0.8.
    for (const Case c : {Case{{-4, 0.6f, 0}, true}, Case{{-4, 0.6f, -30}, true}, Case{{-4, 0.3f, 0}, false},
                         Case{{-0.5f, 0.6f, 0}, false}, Case{{-4, 1.0f, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << ", " << c.point.z);
        EXPECT_EQ(manager->ButtonHitTest(c.point), c.inside);
    }
    // A lower MinButtonY does not widen the box.
    manager->SetMinButtonY(-5.0f);
    // The lower edge is the higher of the plates' 0.2 and the minimum. With -5 the plates decide,
    // so 0.0 misses and 0.3, refused before, now hits.
    EXPECT_FALSE(manager->ButtonHitTest({-4, 0.0f, 0}));
    EXPECT_TRUE(manager->ButtonHitTest({-4, 0.3f, 0}));
}

TEST_F(BoardingTest, AButtonIsFoundByItsPassengerBeforeItsCharacter) {
    Board();
    Passenger* tumbo = PassengerOf(PassengerType::Tumbo);
    // Moved onto Pirrel's button, Tumbo belongs to that one; a stranger of Tumbo's kind finds Tumbo's button.
    ButtonOf(PassengerType::Tumbo)->SetPassenger(nullptr);
    // Tumbo's own button was emptied first, so he stands on just one button, and it is one of
    // another type. A search by type first would return the wrong one.
    ButtonOf(PassengerType::Pirrel)->SetPassenger(tumbo);
    EXPECT_EQ(manager->GetPassengerButton(tumbo), ButtonOf(PassengerType::Pirrel));
    // The stranger stands on no button, so the search by passenger finds nothing and its type
    // decides.
    Passenger* stranger = MakePassenger("Tumbo");
    stranger->SetPassengerType(PassengerType::Tumbo);
    EXPECT_EQ(manager->GetPassengerButton(stranger), ButtonOf(PassengerType::Tumbo));
    EXPECT_EQ(manager->GetPassengerButtonPosition(stranger),
              ButtonOf(PassengerType::Tumbo)->PassengerPosition()->Position());
    stranger->SetPassengerType(PassengerType::Dervy);
    EXPECT_EQ(manager->GetPassengerButton(stranger), nullptr);
    // Without a button the position is zero, which looks like a real point. A caller that must
    // tell them apart has to ask for the button.
    EXPECT_EQ(manager->GetPassengerButtonPosition(stranger), Engine::Vector3::Zero());
}

} // namespace

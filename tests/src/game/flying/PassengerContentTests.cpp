/*
 * Runs passengers from the game's own assets instead of sets made in code. The tests go from the
 * single passenger templates, through the spawn set that refers to them and the planes that seat
 * them, to the whole flying scene with its row of buttons. Animation sets arrive over several
 * frames, so animators are looked up only after stepping until the loads are finished. Two of the
 * tests also fail on logged errors.
 */
#include "PassengerTest.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/game/flying/PassengerManager.h"
#include "src/game/flying/PassengerSpawnSet.h"
#include "src/game/ui/PassengerButton.h"
#include "src/game/utility/DepthGroup.h"
#include "src/touch/TouchArea.h"

#include "engine/core/LogType.h"
#include "engine/core/SceneManager.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/data/EnumName.h"
#include "engine/data/Resources.h"
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <set>
#include <string>

namespace {

using namespace PassengerTest;

class PassengerContentTest : public PassengerTest::PassengerTest {
public:
    void SetUp() override {
        PassengerTest::PassengerTest::SetUp();
        // Points the asset paths used below at the default store, where the real content is.
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    }
    // Gives the stored template and not a live object, so the caller has to instantiate it before
    // stepping it or changing its state.
    static Engine::Asset<Engine::GameObject> Load(const std::string& name) {
        return Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>("Assets/Aerivo/_Resources_/Passengers/" +
                                                                          name + ".template");
    }
};

TEST_F(PassengerContentTest, TheFivePassengersLoadTheirSetsByReferenceAndShowEveryState) {
    const char* names[] = {"Tumbo", "Pirrel", "Mossa", "Quilla", "Dervy"};
    std::vector<Passenger*> passengers;
    for (const char* name : names) {
        const Engine::Asset<Engine::GameObject> original = Load(name);
        ASSERT_TRUE(original) << name;
        Engine::GameObject* object = Engine::Object::Instantiate(original.get());
        auto* passenger = object->GetComponent<Passenger>();
        ASSERT_NE(passenger, nullptr) << name;
        EXPECT_EQ(passenger->GetComponent<PelkTouch::TouchArea>()->Priority(), Passenger::TouchPriorityDefault);
        // The names gather in a set, so the comparison below demands exactly the pickup and place
        // sounds, with neither missing and no other added.
        std::set<std::string> sounds;
        for (const auto* element : passenger->GetComponentsInChildren<PelkAudio::AudioSetElement>(true))
            sounds.insert(element->GetGameObject()->Name());
        EXPECT_EQ(sounds, (std::set<std::string>{Passenger::SoundPickup, Passenger::SoundPlace})) << name;
        EXPECT_NE(passenger->GetComponentInChildren<PassengerProxy>(true), nullptr) << name;
        passengers.push_back(passenger);
    }
    EXPECT_EQ(passengers[0]->PassengerType(), Aerivo::PassengerType::Tumbo);
    EXPECT_EQ(passengers[4]->PassengerType(), Aerivo::PassengerType::Dervy);

    Step();
    for (Passenger* passenger : passengers)
        EXPECT_TRUE(passenger->GroundProxyEnabled()) << passenger->Name() << ": on its proxy while the sets load";
    ASSERT_GE(StepUntil([&] {
                  return std::all_of(passengers.begin(), passengers.end(),
                                     [](Passenger* p) { return p->MuxGround() != nullptr; });
              }),
              0);
    for (Passenger* passenger : passengers) {
        SCOPED_TRACE(passenger->Name());
        EXPECT_EQ(passenger->State(), State::GroundIdle);
        EXPECT_FALSE(passenger->GroundProxyEnabled());
        EXPECT_EQ(Playing(passenger), "StandIdle");
        // The state values from 2 to 8 are walked by number; each is turned into its animation
        // name, which must have an animator once the ground set is loaded.
        for (int value = 2; value <= 8; ++value)
            EXPECT_NE(Animator(passenger, std::string(Passenger::AnimationName(static_cast<State>(value)))), nullptr)
                << value;
        // This sets off the load of the set for the air. Its animators are looked up only after
        // all the passengers have reached InflightIdle.
        passenger->SetState(State::InflightIdle);
    }
    ASSERT_GE(StepUntil([&] {
                  return std::all_of(passengers.begin(), passengers.end(),
                                     [](Passenger* p) { return p->State() == State::InflightIdle; });
              }),
              0);
    for (Passenger* passenger : passengers) {
        SCOPED_TRACE(passenger->Name());
        EXPECT_EQ(Playing(passenger), "FlyingIdle");
        // The same walk over the values from 10 to 24, followed by loop, out and transition parts
        // that are looked up by name.
        for (int value = 10; value <= 24; ++value)
            EXPECT_NE(Animator(passenger, std::string(Passenger::AnimationName(static_cast<State>(value)))), nullptr)
                << value;
        for (const char* name : {Passenger::FastToWarpSpeed, "FastLoop", "WarpSpeedLoop", "BoredLoop", "BoredOut"})
            EXPECT_NE(Animator(passenger, name), nullptr) << name;
        EXPECT_GT(passenger->FullBounds().Size().y, 1.0f);
    }

    // Every passenger splats when asked to, except one that has no splat authored.
    for (Passenger* passenger : passengers) {
        // Cleared for each passenger, so the count of messages below belongs to this one alone.
        ClearLogs();
        passenger->DoReaction(PassengerReaction::Splat, true);
        const bool splats = passenger->PassengerType() != Aerivo::PassengerType::Dervy;
        // Dervy is the one without a splat: it does not enter InflightSplat and one message is
        // logged instead, while the others log none.
        EXPECT_EQ(passenger->State() == State::InflightSplat, splats) << passenger->Name();
        EXPECT_EQ(CountLogs(Engine::LogType::Log, "No splat"), splats ? 0u : 1u) << passenger->Name();
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(PassengerContentTest, TheGamesPassengerSetNamesEachCharacterAndThePlanesCarryNumberedSeats) {
    const Engine::Asset<PassengerSpawnSet> set = Engine::Resources::Load<PassengerSpawnSet>("Passengers");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->Passengers().size(), 5u);
    for (const PassengerSpawnConfig& config : set->Passengers()) {
        SCOPED_TRACE(Engine::EnumName(config.PassengerType()));
        // An entry names its passenger by resource reference and holds no direct prefab, so the
        // character has to be loaded through that reference, as is done here.
        ASSERT_NE(config.Resource(), nullptr);
        EXPECT_EQ(config.Prefab(), nullptr);
        const auto request =
            PelkCore::Resources::ResourceReferenceLoader::LoadAsync<Engine::GameObject>(config.Resource());
        ASSERT_GE(StepUntil([&] { return request->IsDone(); }), 0);
        const Engine::Asset<Engine::GameObject> original = request->AssetAs<Engine::GameObject>();
        ASSERT_TRUE(original);
        const auto* passenger = original->GetComponent<Passenger>();
        ASSERT_NE(passenger, nullptr);
        // The type is stored both in the entry and on the template it refers to. The two must
        // agree, or a request for one character would bring another.
        EXPECT_EQ(passenger->PassengerType(), config.PassengerType());
    }

    struct Case {
        const char* plane;
        size_t seats;
    };
    for (const Case c : {Case{"TinyJet", 2}, Case{"Cargo", 3}}) {
        SCOPED_TRACE(c.plane);
        const auto original = Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>(
            std::string("Assets/Aerivo/_Resources_/Planes/") + c.plane + ".template");
        ASSERT_TRUE(original);
        auto* plane = Engine::Object::Instantiate(original.get())->GetComponent<PlaneController>();
        ASSERT_EQ(plane->Seats().size(), c.seats);
        for (size_t i = 0; i < c.seats; ++i) {
            const PassengerSeat* seat = plane->Seats()[i].Get();
            // A seat's number is its index in the plane's list, and its name carries the same
            // number: the Cargo seats are Seat #0, Seat #1 and Seat #2.
            EXPECT_EQ(seat->SeatNumber(), static_cast<int>(i));
            EXPECT_EQ(seat->Name(), "Seat #" + std::to_string(i));
            EXPECT_TRUE(seat->IsEmpty());
        }
        Engine::Object::Destroy(plane->GetGameObject());
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(PassengerContentTest, TheFlyingSceneBoardsFiveCharactersFromAPoppingRowOfButtons) {
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    Step();
    PassengerManager* manager = PassengerManager::Current();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->PassengerSet(), nullptr);
    ASSERT_NE(manager->DepthGroupGround(), nullptr);
    ASSERT_NE(manager->DepthGroupDrag(), nullptr);
    EXPECT_NE(manager->DepthGroupGround(), manager->DepthGroupDrag());
    std::set<Aerivo::PassengerType> types;
    float lowest = 1e9f;
    for (const auto& button : manager->PassengerButtons()) {
        types.insert(button->PassengerType());
        lowest = std::min(lowest, button->Transform()->Position().y);
        EXPECT_NE(button->PassengerPosition(), button->Transform()) << "a stand point of its own";
    }
    // A set drops duplicates, so five entries mean five different characters on the buttons.
    EXPECT_EQ(types.size(), 5u);
    // The limit has to lie strictly below the lowest button, otherwise that button would already
    // be at or past it.
    EXPECT_LT(manager->MinButtonY(), lowest);
    bool appear = false;
    // One matching element is enough, but it must have a clip as well as the right name; inactive
    // children are searched too.
    for (const auto* element : manager->GetComponentsInChildren<PelkAudio::AudioSetElement>(true))
        appear |= element->GetGameObject()->Name() == PassengerManager::SoundAppear && element->AudioClip();
    EXPECT_TRUE(appear);
    EXPECT_LT(Engine::Physics2D::Gravity().y, 0.0f) << "the hops need downward gravity";
}

} // namespace

#include "PassengerTest.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/touch/TouchArea.h"

#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"

#include <set>

namespace {

using namespace PassengerTest;

class PassengerContentTest : public PassengerTest::PassengerTest {
public:
    void SetUp() override {
        PassengerTest::PassengerTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    }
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
        for (int value = 2; value <= 8; ++value)
            EXPECT_NE(Animator(passenger, std::string(Passenger::AnimationName(static_cast<State>(value)))), nullptr)
                << value;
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
        for (int value = 10; value <= 24; ++value)
            EXPECT_NE(Animator(passenger, std::string(Passenger::AnimationName(static_cast<State>(value)))), nullptr)
                << value;
        for (const char* name : {Passenger::FastToWarpSpeed, "FastLoop", "WarpSpeedLoop", "BoredLoop", "BoredOut"})
            EXPECT_NE(Animator(passenger, name), nullptr) << name;
        EXPECT_GT(passenger->FullBounds().Size().y, 1.0f);
    }

    // Every passenger splats when asked to, except one that has no splat authored.
    for (Passenger* passenger : passengers) {
        ClearLogs();
        passenger->DoReaction(PassengerReaction::Splat, true);
        const bool splats = passenger->PassengerType() != Aerivo::PassengerType::Dervy;
        EXPECT_EQ(passenger->State() == State::InflightSplat, splats) << passenger->Name();
        EXPECT_EQ(CountLogs(Engine::LogType::Log, "No splat"), splats ? 0u : 1u) << passenger->Name();
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

} // namespace

/*
 * Covers the life of the one trip record and the rules for its plane and passengers. A listener
 * turns the change events into lines of text, so tests compare exactly which events came, in what
 * order and what the story held at the time. Further tests load scenes, quit the application,
 * leave the content and run the components that preset or restart a trip. The record is reached
 * through StoryManager::Instance(), which finds or makes it as needed, so the order of that call
 * and of a scene load decides which record is kept.
 */
#include "MapTest.h"

#include "src/game/ContentInfo.h"
#include "src/game/NewGame.h"
#include "src/game/StoryHelper.h"
#include "src/game/StoryManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScopedConnection.h"
#include "engine/data/Type.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::PassengerList;
using Aerivo::PassengerType;
using Aerivo::PlaneType;
using Aerivo::StoryManager;
using Passengers = std::vector<PassengerType>;

// Writes every trip event of a record as a line, with what the story holds when it is raised.
class TripEvents {
public:
    // The handlers capture this, so the object has to stay where it was built while it listens.
    // Changes made before it is built are not logged, which the tests use to set up a starting
    // state.
    explicit TripEvents(StoryManager* record) {
        m_Connections[0] = record->OnPlaneWillChange().Add(
            [this](Aerivo::IStory* story) { Add("plane will " + Name(story->Plane())); });
        m_Connections[1] =
            record->OnPlaneDidChange().Add([this](Aerivo::IStory* story) { Add("plane did " + Name(story->Plane())); });
        // The two passenger events mirror each other: before the change the argument is the
        // incoming list and the story holds the old one, afterwards the argument is the old list
        // and the story holds the new one.
        m_Connections[2] =
            record->OnPassengersWillChange().Add([this](Aerivo::IStory* story, const PassengerList& incoming) {
                Add("passengers will " + Name(incoming) + " holding " + Name(story->Passengers()));
            });
        m_Connections[3] = record->OnPassengersDidChange().Add([this](Aerivo::IStory* story, const PassengerList& old) {
            Add("passengers did old " + Name(old) + " holding " + Name(story->Passengers()));
        });
    }
    std::vector<std::string> lines;

private:
    // Declared after lines and therefore destroyed before it, so the connections are gone before
    // the list their handlers write to.
    Engine::ScopedConnection m_Connections[4];
    void Add(std::string line) { lines.push_back(std::move(line)); }
    static std::string Name(PlaneType plane) { return std::to_string(static_cast<int>(plane)); }
    // Writes the enum values side by side, so Tumbo and Mossa become "[13]". A missing list reads
    // "none" and an empty one "[]", since the record treats them as different.
    static std::string Name(const PassengerList& list) {
        if (!list) return "none";
        std::string text = "[";
        for (PassengerType passenger : *list)
            text += std::to_string(static_cast<int>(passenger));
        return text + "]";
    }
};

class StoryManagerTest : public Support::MapTest {};

TEST_F(StoryManagerTest, ThePlaneRaisesItsEventsOnlyWhenItChanges) {
    StoryManager* record = StoryManager::Instance();
    ASSERT_NE(record, nullptr);
    TripEvents events(record);
    // A fresh record already has the plane Unknown, so setting it is no change. The same goes for
    // the second Banana below.
    record->SetPlane(PlaneType::Unknown);
    EXPECT_TRUE(events.lines.empty());
    record->SetPlane(PlaneType::Banana);
    record->SetPlane(PlaneType::Banana);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"plane will 0", "plane did 5"}));
    EXPECT_EQ(record->Plane(), PlaneType::Banana);
}

// Lists are compared by length, members and order, and having no list differs from having an empty
// one. Equal values raise nothing, even when they come from a different vector.
TEST_F(StoryManagerTest, PassengerListsChangeByMembersInOrder) {
    struct Case {
        const char* name;
        PassengerList before;
        PassengerList after;
        std::vector<std::string> lines;
    };
    const Passengers pair = {PassengerType::Tumbo, PassengerType::Mossa};
    const Case cases[] = {
        {"equal member by member", pair, pair, {}},
        {"none over none", std::nullopt, std::nullopt, {}},
        {"reordered",
         pair,
         Passengers{PassengerType::Mossa, PassengerType::Tumbo},
         {"passengers will [31] holding [13]", "passengers did old [13] holding [31]"}},
        {"none over a list",
         pair,
         std::nullopt,
         {"passengers will none holding [13]", "passengers did old [13] holding none"}},
        {"empty over none",
         std::nullopt,
         Passengers{},
         {"passengers will [] holding none", "passengers did old none holding []"}},
        {"longer",
         pair,
         Passengers{PassengerType::Tumbo, PassengerType::Mossa, PassengerType::Unknown},
         {"passengers will [130] holding [13]", "passengers did old [13] holding [130]"}},
    };
    // Nothing destroys the record between cases, so each one first sets its own starting list. The
    // listener is made after that, which keeps the setup out of the compared lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryManager* record = StoryManager::Instance();
        record->SetPassengers(c.before);
        TripEvents events(record);
        record->SetPassengers(c.after);
        EXPECT_EQ(events.lines, c.lines);
        EXPECT_EQ(record->Passengers(), c.after);
    }
}

TEST_F(StoryManagerTest, TheRecordKeepsItsOwnCopyOfThePassengers) {
    StoryManager* record = StoryManager::Instance();
    Passengers given = {PassengerType::Quilla};
    record->SetPassengers(given);
    // The vector handed in grows and the list handed out is emptied, and the record must still
    // hold the single Quilla after both.
    given.push_back(PassengerType::Dervy);
    PassengerList got = record->Passengers();
    got->clear();
    EXPECT_EQ(record->Passengers(), (Passengers{PassengerType::Quilla}));
}

// The plane is already Unknown on a fresh record, so only the passengers change, from no list to
// an empty one. Once a trip is filled in, the plane's two events come before those of the
// passengers.
TEST_F(StoryManagerTest, NewGameOnAFreshRecordRaisesOnlyThePassengerEvents) {
    StoryManager* record = StoryManager::Instance();
    TripEvents events(record);
    record->NewGame();
    EXPECT_EQ(events.lines,
              (std::vector<std::string>{"passengers will [] holding none", "passengers did old none holding []"}));
    record->SetPlane(PlaneType::Rocket);
    record->SetPassengers(Passengers{PassengerType::Pirrel});
    // Drops the lines from filling in the trip, so that the second comparison sees only what
    // NewGame raises.
    events.lines.clear();
    record->NewGame();
    EXPECT_EQ(events.lines, (std::vector<std::string>{"plane will 4", "plane did 0", "passengers will [] holding [2]",
                                                      "passengers did old [2] holding []"}));
}

TEST_F(StoryManagerTest, OneRecordIsKeptAcrossSceneLoads) {
    Write("Scenes/Hangar.scene", R"({"guid": "000000000000000000000000000039a1", "roots": [{"name": "Root"}]})");
    StoryManager* record = StoryManager::Instance();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetGameObject()->Name(), "StoryManager");
    // The record's object lives in the scene that loads do not clear, which is why its plane
    // outlasts the change to the hangar.
    EXPECT_EQ(record->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    record->SetPlane(PlaneType::Corn);
    Engine::SceneManager::LoadScene("Scenes/Hangar");
    // The loaded scene is looked at only after a frame has run.
    Step();
    EXPECT_EQ(StoryManager::Instance(), record);
    EXPECT_EQ(StoryManager::Instance()->Plane(), PlaneType::Corn);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<StoryManager>().size(), 1u);
}

TEST_F(StoryManagerTest, ASecondRecordInALoadedSceneDestroysItselfOnWake) {
    Write("Scenes/Twice.scene", R"({"guid": "000000000000000000000000000039a2", "roots": [{"name": "Extra",
        "components": [{"type": "Aerivo.StoryManager"}]}]})");
    // Made before the load, so the scene's own copy is the second one and has to give way. Its
    // whole object goes, not just the component, so "Extra" can no longer be found.
    StoryManager* record = StoryManager::Instance();
    Engine::SceneManager::LoadScene("Scenes/Twice");
    Step();
    EXPECT_EQ(StoryManager::Instance(), record);
    EXPECT_EQ(Engine::Object::FindObjectsOfType<StoryManager>().size(), 1u);
    EXPECT_EQ(Engine::GameObject::Find("Extra"), nullptr);
}

TEST_F(StoryManagerTest, ARecordPlacedInTheFirstSceneIsTheOne) {
    Write("Scenes/Preset.scene", R"({"guid": "000000000000000000000000000039a3", "roots": [{"name": "Placed",
        "components": [{"type": "Aerivo.StoryManager"}]}]})");
    // Here the load comes before the first Instance() call, so the placed record is taken over. A
    // record made on demand would be named "StoryManager" and not "Placed".
    Engine::SceneManager::LoadScene("Scenes/Preset");
    Step();
    StoryManager* record = StoryManager::Instance();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetGameObject()->Name(), "Placed");
}

TEST_F(StoryManagerTest, AfterQuitNoRecordIsMade) {
    StoryManager* record = StoryManager::Instance();
    Engine::Application::Quit();
    Step();
    EXPECT_EQ(StoryManager::State(), StoryManager::StoryManagerState::Quit);
    // Quitting stops new records from being made but does not forget the current one. Only after
    // Destroy() does Instance() have nothing to return, and it then gives null rather than making
    // another.
    EXPECT_EQ(StoryManager::Instance(), record) << "what is remembered stays";
    StoryManager::Destroy();
    EXPECT_EQ(StoryManager::Instance(), nullptr) << "none is found or made";
}

TEST_F(StoryManagerTest, LeavingTheContentEndsTheTrip) {
    StoryManager* record = StoryManager::Instance();
    record->SetPlane(PlaneType::Rooster);
    auto content = std::make_shared<Aerivo::ContentInfo>();
    // Leaving the content destroys the record, and the frame after it lets that take effect before
    // the search.
    content->OnProjectNavigatorDidDeactivateContent();
    Step();
    EXPECT_EQ(Engine::Object::FindObjectOfType<StoryManager>(true), nullptr);
    StoryManager* next = StoryManager::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Plane(), PlaneType::Unknown);
    // The next trip has no passenger list at all, unlike one restarted through NewGame, which has
    // an empty list.
    EXPECT_EQ(next->Passengers(), std::nullopt);
}

// The plane and the passengers are judged separately, so a trip may keep one and take the preset
// for the other. An empty list counts as lacking just like no list does.
TEST_F(StoryManagerTest, AStoryHelperPresetsOnlyWhatTheTripLacks) {
    struct Case {
        const char* name;
        PlaneType plane;
        PassengerList passengers;
        PlaneType expectedPlane;
        PassengerList expectedPassengers;
    };
    const Passengers preset = {PassengerType::Dervy, PassengerType::Unknown};
    const Passengers underWay = {PassengerType::Tumbo};
    const Case cases[] = {
        {"fresh trip", PlaneType::Unknown, std::nullopt, PlaneType::Cargo, preset},
        {"empty list", PlaneType::Unknown, Passengers{}, PlaneType::Cargo, preset},
        {"plane chosen", PlaneType::Prop, std::nullopt, PlaneType::Prop, preset},
        {"passengers seated", PlaneType::Unknown, underWay, PlaneType::Cargo, underWay},
        {"trip under way", PlaneType::Prop, underWay, PlaneType::Prop, underWay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryManager* record = StoryManager::Instance();
        record->SetPlane(c.plane);
        record->SetPassengers(c.passengers);
        Engine::GameObject* scene = Engine::GameObject::Create("Scene");
        // Inactive until both presets are set, so the helper does not run with half of its values.
        scene->SetActive(false);
        auto helper = scene->AddComponent<Aerivo::StoryHelper>();
        helper->SetPlane(PlaneType::Cargo);
        helper->SetPassengers(preset);
        // Activating the object applies the presets at once; no frame is stepped before the
        // checks.
        scene->SetActive(true);
        EXPECT_EQ(record->Plane(), c.expectedPlane);
        EXPECT_EQ(record->Passengers(), c.expectedPassengers);
        // Removes this case's helper, while the record stays and gets its starting values anew in
        // the next round.
        Engine::Object::DestroyImmediate(scene);
    }
}

TEST_F(StoryManagerTest, ANewGameComponentStartsAFreshTripWhenTheSceneStarts) {
    StoryManager* record = StoryManager::Instance();
    record->SetPlane(PlaneType::TinyJet);
    record->SetPassengers(Passengers{PassengerType::Mossa});
    // Adding the component to an active object changes nothing yet. The reset comes with the first
    // frame, so code that runs between the two still sees the old trip.
    Engine::GameObject::Create("Scene")->AddComponent<Aerivo::NewGame>();
    EXPECT_EQ(record->Plane(), PlaneType::TinyJet) << "not before the scene starts";
    Step();
    EXPECT_EQ(record->Plane(), PlaneType::Unknown);
    // The passengers end up as an empty list and not as no list, the same as after calling NewGame
    // directly.
    EXPECT_EQ(record->Passengers(), Passengers{});
}

TEST_F(StoryManagerTest, TheEnumerationsKeepTheirAnalyticsNames) {
    const Engine::Type* planes = Engine::Type::Find("Aerivo.PlaneType");
    const Engine::Type* passengers = Engine::Type::Find("Aerivo.PassengerType");
    ASSERT_NE(planes, nullptr);
    ASSERT_NE(passengers, nullptr);
    std::string planeNames;
    // Joins the registered names in the order of their values, so a renamed, moved or inserted
    // entry changes the text. The event lines in the tests above rely on the same numbers, such as
    // 4 for Rocket and 5 for Banana.
    for (int value = 0; value <= 11; ++value)
        planeNames += planes->EnumNameOf(value) + " ";
    EXPECT_EQ(planeNames, "Unknown JumboJet TinyJet Shuttle Rocket Banana FighterJet Cargo BunnySlipper Corn Prop "
                          "Rooster ");
    std::string passengerNames;
    // Passenger values run from 0 to 5, one digit each, which keeps a joined list such as "[130]"
    // readable as Tumbo, Mossa, Unknown.
    for (int value = 0; value <= 5; ++value)
        passengerNames += passengers->EnumNameOf(value) + " ";
    EXPECT_EQ(passengerNames, "Unknown Tumbo Pirrel Mossa Quilla Dervy ");
}

} // namespace

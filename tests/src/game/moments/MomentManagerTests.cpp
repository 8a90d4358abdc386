/*
 * Checks how the moment manager records, scores and ranks moments, and how trigger components feed
 * it. A test saves kinds through the fixture or through a trigger, then reads the result back from
 * the manager's moments, which are grouped by name. Saving depends on shared scene state: the
 * scene must be flying, and a plane and a sky must exist, or nothing is recorded. Points follow
 * from the priority of the kind and the number of earlier moments of the same name. The last part
 * loads two shipped kinds from their asset files and needs no scene.
 */
#include "MomentTest.h"

#include "src/game/flying/PassengerReaction.h"
#include "src/game/interactive/SaveMomentOnTrigger.h"
#include "src/game/moments/Moment.h"
#include "src/game/moments/MomentCompare.h"
#include "src/game/moments/MomentTrigger.h"
#include "src/game/moments/MomentTrigger_Collide.h"
#include "src/game/moments/MomentTrigger_Tap.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchArea.h"

#include "engine/core/Object.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <gtest/gtest.h>

namespace {

using Aerivo::Flying::FlyingSceneState;
using Aerivo::Moments::Moment;
using Aerivo::Moments::MomentCompare;
using Aerivo::Moments::MomentTrigger;
using Aerivo::Moments::MomentViewInfo;
using Engine::GameObject;

class MomentManagerTest : public MomentTest::FlyingMomentTest {
public:
    // Every saved moment of the name, in saving order.
    std::vector<std::shared_ptr<Moment>> Saved(const std::string& name) {
        // The manager keeps pairs of a name and its list, so this is a linear search and the list
        // comes back as a copy. A name that was not saved gives an empty list, not a failure.
        for (const auto& [kind, moments] : manager->Moments())
            if (kind == name) return moments;
        return {};
    }
    // Goes straight to the manager with an empty view info and past any trigger, so the tests that
    // use it see only the manager's own rules.
    void Save(const std::shared_ptr<Aerivo::Moments::MomentInfo>& info, int times = 1) {
        for (int i = 0; i < times; ++i)
            manager->CreateAndAddMoment(info, std::make_shared<const MomentViewInfo>());
    }
};

// The first moment of a name earns 0. Each later one adds one more term of a series that shrinks
// by 5 % per step: for a priority of 100 the points are 0, 100, 100 + 95 = 195 and 195 + 90.25 =
// 285.25. A kind without decay earns 0 however often it is saved.
TEST_F(MomentManagerTest, RepeatedMomentsEarnTheDecayingSeriesAndANonDecayingKindNone) {
    Save(Kind("Bell"), 4);
    Save(Kind("Cake", 100, false), 5);
    Save(Kind("Tiny", 1), 3);
    struct Case {
        std::string name;
        std::vector<float> points;
    };
    // 1 - 0.05 stays at the floor of 1 per step.
    for (const Case& c :
         {Case{"Bell", {0, 100, 195, 285.25f}}, Case{"Cake", {0, 0, 0, 0, 0}}, Case{"Tiny", {0, 1, 2}}}) {
        SCOPED_TRACE(c.name);
        std::vector<float> points;
        for (const auto& moment : Saved(c.name))
            points.push_back(moment->Points);
        EXPECT_EQ(points, c.points);
    }
}

TEST_F(MomentManagerTest, TheRankingTakesTheLastMomentOfEachNameFewestPointsFirst) {
    auto a = Kind("A");
    Save(a, 3);
    Save(Kind("B"));
    // A was saved three times and stands at 195, B once and stands at 0, so B comes first although
    // A was saved earlier.
    auto ranking = manager->GetMomentsInOrderOfPriority();
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_EQ(ranking[0]->Name(), "B");
    EXPECT_EQ(ranking[0]->Points, 0);
    EXPECT_EQ(ranking[1]->Name(), "A");
    EXPECT_EQ(ranking[1]->Points, 195);
    // Compares pointers: the ranking hands out the stored moment itself, not a copy.
    EXPECT_EQ(ranking[1], Saved("A").back());

    // Equal points keep the order in which the names were first saved; a second kind of the same name counts on.
    Save(Kind("C"));
    // This fourth A is scored with its own priority of 10 over the three earlier A moments, 10 +
    // 9.5 + 9.025 = 28.525. It does not build on the 195 of the moment before it.
    Save(Kind("A", 10));
    ranking = manager->GetMomentsInOrderOfPriority();
    ASSERT_EQ(ranking.size(), 3u);
    EXPECT_EQ(ranking[0]->Name(), "B");
    EXPECT_EQ(ranking[1]->Name(), "C");
    EXPECT_EQ(ranking[2]->Points, 10 + 9.5f + 9.025f);
}

TEST_F(MomentManagerTest, TheComparerOrdersByPointsAscending) {
    Moment low, high;
    low.Points = 1;
    high.Points = 2;
    const MomentCompare compare;
    // The sign tells on which side the larger value stands: 2 against 1 gives 1, 1 against 2 gives
    // -1. Equal points give 0, which leaves their order to the sort.
    EXPECT_EQ(compare.Compare(high, low), 1);
    EXPECT_EQ(compare.Compare(low, high), -1);
    EXPECT_EQ(compare.Compare(low, low), 0);
}

TEST_F(MomentManagerTest, AMomentRecordsTheTripAndTheSkyAndKeepsItsKindAndViewInfo) {
    auto info = Kind("Bell");
    info->SetPassengerReaction(Aerivo::Flying::PassengerReaction::Happy);
    auto view = std::make_shared<const MomentViewInfo>(MomentViewInfo{{"Prop", "Bell"}});
    // Time has to pass before the save so that the recorded time stamp can be above 0.
    StepWithDelta(1.5);
    manager->CreateAndAddMoment(info, view);
    // The test gives up its own reference here. The weak pointer then stays alive only if
    // something on the recording side owns the kind.
    std::weak_ptr<Aerivo::Moments::MomentInfo> held = info;
    info.reset();
    ASSERT_EQ(Saved("Bell").size(), 1u);
    // Saved returns a temporary copy of the list that is gone after this line. The reference stays
    // valid because the manager's own list still holds the moment.
    const Moment& moment = *Saved("Bell")[0];
    EXPECT_FALSE(held.expired()) << "the moment holds its kind";
    EXPECT_EQ(moment.ViewInfo, view) << "shared, not copied";
    EXPECT_EQ(moment.GetViewInfoValue("Prop"), "Bell");
    // A key that the view info does not contain reads as an empty string.
    EXPECT_EQ(moment.GetViewInfoValue("Sky"), "");
    EXPECT_EQ(moment.PlaneType, Aerivo::PlaneType::JumboJet);
    EXPECT_EQ(moment.Passengers, (std::vector{Aerivo::PassengerType::Tumbo, Aerivo::PassengerType::Unknown,
                                              Aerivo::PassengerType::Mossa}));
    EXPECT_EQ(moment.Biome, Aerivo::Terrain::BiomeType::City) << "without a world";
    EXPECT_EQ(moment.PlaneAltitude, 40);
    EXPECT_EQ(moment.PassengerReaction, Aerivo::Flying::PassengerReaction::Happy);
    EXPECT_GT(moment.TimeStamp, 0);
    EXPECT_EQ(moment.MomentSkyBlenderTint.b, 0.75f);
    EXPECT_EQ(moment.Points, 0);
}

TEST_F(MomentManagerTest, NothingIsRecordedOutsideFlyingOrWithoutPlaneOrSky) {
    // The lambdas read the fixture's pointers when they are called, after SetUp has replaced them.
    // Copying the pointers into the lambdas here would leave them pointing at the objects of the
    // previous round.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"hangar", [&] { scene->SetState(FlyingSceneState::InHangar); }},
        {"after landing", [&] { scene->SetState(FlyingSceneState::PlaneExitingPreMoments); }},
        {"no flying scene", [&] { Engine::Object::DestroyImmediate(scene->GetGameObject()); }},
        {"no plane", [&] { Engine::Object::DestroyImmediate(plane->GetGameObject()); }},
        {"no sky",
         [&] {
             Engine::Object::DestroyImmediate(
                 Engine::Object::FindObjectOfType<Aerivo::Terrain::SkyController>()->GetGameObject());
         }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        // The changes destroy objects or leave the flying state, so each case starts from a
        // rebuilt fixture. The calls stay balanced: the test framework has run SetUp once before
        // the body and runs TearDown once after it.
        TearDown();
        SetUp();
        change();
        Save(Kind("Bell"));
        EXPECT_TRUE(manager->Moments().empty());
    }
}

// A trip whose passenger list is unset still records its moment, with an empty list in place of
// the passengers.
TEST_F(MomentManagerTest, ATripWithoutPassengerListRecordsNoPassengers) {
    Aerivo::StoryManager::Instance()->SetPassengers(std::nullopt);
    Save(Kind("Bell"));
    ASSERT_EQ(Saved("Bell").size(), 1u);
    EXPECT_TRUE(Saved("Bell")[0]->Passengers.empty());
}

TEST_F(MomentManagerTest, ANewTripForgetsMomentsPhotosAndReceiverButNotThePhotoStack) {
    Save(Kind("Bell"), 2);
    // Two saves of one name rank as a single entry, so the stack holds 1, the size expected again
    // after the new trip.
    manager->MomentTakePhotoStack = manager->GetMomentsInOrderOfPriority();
    manager->Photos().emplace_back();
    int calls = 0;
    manager->RequestPhotosCallback = [&](Aerivo::Moments::MomentPhotoList&) { ++calls; };
    manager->NewTrip();
    EXPECT_TRUE(manager->Moments().empty());
    EXPECT_TRUE(manager->Photos().empty());
    EXPECT_FALSE(manager->RequestPhotosCallback);
    EXPECT_EQ(manager->MomentTakePhotoStack.size(), 1u);
    // Leaving the photo pile starts the next trip.
    Save(Kind("Bell"));
    manager->DisableMomentPhotoViewer();
    EXPECT_TRUE(manager->Moments().empty());
}

TEST_F(MomentManagerTest, ATriggerPairsKeysWithValuesAndSavesThroughTheManager) {
    struct Case {
        std::vector<std::string> keys, values;
        MomentViewInfo expected;
    };
    // Keys and values pair up by position as far as the shorter list reaches, so a key without a
    // value and a value without a key are both left out. When a key repeats, its first value wins:
    // Prop stays Bell and does not become Cake.
    for (const Case& c :
         {Case{{"Prop", "Sky"}, {"Bell", "Night"}, {{"Prop", "Bell"}, {"Sky", "Night"}}},
          Case{{"Sky", "Prop"}, {"Night", "Bell"}, {{"Sky", "Night"}, {"Prop", "Bell"}}} /* in authored order */,
          Case{{"Prop", "Sky"}, {"Bell"}, {{"Prop", "Bell"}}}, Case{{"Prop"}, {"Bell", "Cake"}, {{"Prop", "Bell"}}},
          Case{{"Prop", "Prop"}, {"Bell", "Cake"}, {{"Prop", "Bell"}}}}) {
        EXPECT_EQ(MomentTrigger::BuildViewInfo(c.keys, c.values), c.expected);
    }

    auto trigger = GameObject::Create("Bell Cloud")->AddComponent<MomentTrigger>();
    trigger->SetMomentInfo(Kind("Bell"));
    trigger->ViewKeys() = {"Prop"};
    trigger->ViewValues() = {"Bell"};
    trigger->SaveMoment();
    trigger->SaveMoment();
    // Kept before the trigger is destroyed. The checks then run without the trigger, which shows
    // that the moments share ownership of the view info and do not reach back into the component.
    const auto view = trigger->ViewInfo();
    Engine::Object::DestroyImmediate(trigger->GetGameObject());
    ASSERT_EQ(Saved("Bell").size(), 2u);
    EXPECT_EQ(Saved("Bell")[1]->ViewInfo, view) << "every moment of the trigger shares its dictionary";
    EXPECT_EQ(Saved("Bell")[1]->GetViewInfoValue("Prop"), "Bell");

    // Without a manager the trigger saves nowhere and logs nothing.
    Engine::Object::DestroyImmediate(manager->GetGameObject());
    auto orphan = GameObject::Create("Cake")->AddComponent<MomentTrigger>();
    orphan->SetMomentInfo(Kind("Cake"));
    // The log is emptied just before the one call under test, so messages from the steps above
    // cannot spoil the check.
    ClearLogs();
    orphan->SaveMoment();
    EXPECT_TRUE(Logs().empty());
}

TEST_F(MomentManagerTest, ATapTriggerSavesOnTouchDownOnlyAndNotInTheHangar) {
    GameObject* cake = GameObject::Create("Cake");
    auto* area = cake->AddComponent<PelkTouch::TouchArea>();
    auto* tap = cake->AddComponent<Aerivo::Moments::MomentTrigger_Tap>();
    tap->SetMomentInfo(Kind("Cake"));
    PelkTouch::Touch touch;
    // The callbacks are called directly through the observer interface, so neither finger input
    // nor a frame step is needed.
    PelkTouch::ITouchAreaObserver& observer = *tap;
    observer.OnTouchUp(*area, touch);
    observer.OnTouchEnter(*area, touch);
    observer.OnTouchExit(*area, touch);
    observer.OnTouchCancelled(*area, touch);
    EXPECT_TRUE(manager->Moments().empty());
    observer.OnTouchDown(*area, touch);
    EXPECT_EQ(Saved("Cake").size(), 1u);
    scene->SetState(FlyingSceneState::InHangar);
    // This touch down equals the one that saved before; only the scene state differs, and the
    // count stays at 1.
    observer.OnTouchDown(*area, touch);
    EXPECT_EQ(Saved("Cake").size(), 1u);
}

TEST_F(MomentManagerTest, ContactTriggersSaveWhateverTouchesThem) {
    // A kinematic body far away that moves onto the objects at the origin.
    GameObject* mover = GameObject::Create("Mover");
    mover->GetTransform()->SetPosition({-20, 0, 0});
    mover->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    mover->AddComponent<Engine::BoxCollider2D>();

    GameObject* bell = GameObject::Create("Bell");
    bell->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    bell->AddComponent<Aerivo::Moments::MomentTrigger_Collide>()->SetMomentInfo(Kind("Bell"));
    GameObject* flock = GameObject::Create("Flock");
    flock->GetTransform()->SetPosition({0, 10, 0});
    flock->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    flock->AddComponent<MomentTrigger>()->SetMomentInfo(Kind("Flock"));
    // This component only passes the contact on to a MomentTrigger on the same object. Flock has
    // one and records a moment, Bare has none and records nothing.
    flock->AddComponent<Aerivo::Interactive::SaveMomentOnTrigger>();
    GameObject* bare = GameObject::Create("Bare");
    bare->GetTransform()->SetPosition({0, 20, 0});
    bare->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    bare->AddComponent<Aerivo::Interactive::SaveMomentOnTrigger>();
    // Everything settles for two frames while the mover is still 20 units away, so contacts begin
    // only with the loop below.
    Step(2);

    // The mover visits the boxes at y = 0, 10 and 20 in turn and withdraws to x = -20 each time,
    // so it overlaps one box at a time and enters each box once. A visit lasts two frames and must
    // still save just one moment.
    for (float y : {0.0f, 10.0f, 20.0f}) {
        mover->GetTransform()->SetPosition({0, y, 0});
        Step(2);
        mover->GetTransform()->SetPosition({-20, y, 0});
        Step(2);
    }
    EXPECT_EQ(Saved("Bell").size(), 1u);
    EXPECT_EQ(Saved("Flock").size(), 1u);
    EXPECT_EQ(manager->Moments().size(), 2u) << "the bare object has no trigger to save";
}

} // namespace

namespace {

// Reading kinds from assets needs neither a scene nor a manager, so the plain engine fixture is
// enough.
class ShippedMomentsTest : public Support::EngineTest {};

TEST_F(ShippedMomentsTest, TheShippedKindsReadWithTheirReactions) {
    // The asset paths below are resolved against this root, so it has to be set before the first
    // load.
    Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    struct Case {
        std::string file, name;
        Aerivo::Flying::PassengerReaction reaction;
    };
    for (const Case& c : {Case{"BellCloud", "BellCloud", Aerivo::Flying::PassengerReaction::Happy},
                          Case{"Cake", "Cake", Aerivo::Flying::PassengerReaction::Excited}}) {
        SCOPED_TRACE(c.file);
        const auto info = Engine::AssetDatabase::LoadAssetAtPath<Aerivo::Moments::MomentInfo>(
            "Assets/Aerivo/_Resources_/Moments/" + c.file + ".settings");
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Name(), c.name);
        EXPECT_EQ(info->Priority(), 100);
        EXPECT_TRUE(info->PriorityDoesDecay());
        EXPECT_EQ(info->PassengerReaction(), c.reaction);
    }
}

} // namespace

/*
 * Checks how a recorded moment is turned into a staged photo: props, plane, seated passengers,
 * their reactions, passenger slots and sky. The fixture builds small templates out of scene
 * objects and fills one moment, which the tests adjust before handing it to the view. Results are
 * read back from which children are active, how many children a transform has, or which objects
 * are waiting to be destroyed. The reaction and sky tests drive their own components directly,
 * without going through the view.
 */
#include "EngineTest.h"

#include "src/game/flying/PassengerSpawnSet.h"
#include "src/game/flying/PlaneSpawnSet.h"
#include "src/game/moments/Moment.h"
#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentPassengerReactionController.h"
#include "src/game/moments/MomentPassengerSpawnPosition.h"
#include "src/game/moments/MomentSkyBlender.h"
#include "src/game/moments/MomentView.h"
#include "src/game/moments/MomentViewContentSet.h"
#include "src/game/moments/MomentViewPassengerContentSet.h"
#include "src/game/terrain/WorldController.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/utils/Gradient.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/EnumName.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Aerivo::PassengerType;
using Aerivo::Flying::PassengerReaction;
using Aerivo::Moments::Moment;
using Aerivo::Moments::MomentView;
using Engine::GameObject;

// A non-owning handle to a scene object standing in for a loaded template.
Engine::Asset<GameObject> Shared(GameObject* object) {
    // The owner is an empty pointer, so the asset keeps nothing alive and the template object must
    // outlast its use.
    return Engine::Asset<GameObject>(std::shared_ptr<void>(), object);
}

GameObject* Child(GameObject* parent, const std::string& name) {
    GameObject* child = GameObject::Create(name);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    return child;
}

// Names come back in child order, and only each child's own active flag counts, so a hidden parent
// does not empty the list.
std::vector<std::string> ActiveChildren(GameObject* parent) {
    std::vector<std::string> names;
    Engine::Transform* transform = parent->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i)
        if (transform->GetChild(i)->GetGameObject()->ActiveSelf())
            names.push_back(transform->GetChild(i)->GetGameObject()->Name());
    return names;
}

// A photo set with a content set "Prop" (Bell, Cake), a plane spot, and a trip of Tumbo, an empty seat and Mossa
// in a jumbo jet with two seats. Passenger templates show "Idle" and hide "Happy".
class MomentViewTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("View");
        view = root->AddComponent<MomentView>();
        prop = Child(root, "Prop");
        prop->AddComponent<Aerivo::Moments::MomentViewContentSet>()->Name = "Prop";
        Child(prop, "Bell");
        // Bell starts shown and Cake hidden, so a test can tell a toggled set from an untouched
        // one.
        Child(prop, "Cake")->SetActive(false);
        spot = Child(root, "PlaneSpot");
        view->SetPlaneSpot(spot->GetTransform());

        GameObject* planeTemplate = GameObject::Create("PhotoJumboJet");
        Child(planeTemplate, "Seat0")->AddComponent<Aerivo::Moments::MomentPassengerSpawnPosition>();
        // Two seats against three passenger entries leave the last entry without a place.
        Child(planeTemplate, "Seat1")->AddComponent<Aerivo::Moments::MomentPassengerSpawnPosition>();
        auto planes = std::make_shared<Aerivo::Flying::PlaneSpawnSet>();
        planes->m_Planes.push_back({Aerivo::PlaneType::JumboJet, nullptr, Shared(planeTemplate)});
        view->SetPlaneSpawnSet(planes);

        auto passengers = std::make_shared<Aerivo::Flying::PassengerSpawnSet>();
        for (PassengerType type : {PassengerType::Tumbo, PassengerType::Mossa}) {
            Aerivo::Flying::PassengerSpawnConfig config;
            config.m_PassengerType = type;
            // The template is named after the enum value, for example PhotoTumbo, which the
            // seating test uses to recognise who sits where.
            config.m_Prefab = Shared(MakePassenger(Engine::EnumName(type)));
            passengers->m_Passengers.push_back(config);
        }
        info = std::make_shared<Aerivo::Moments::MomentInfo>();
        info->SetPassengerSpawnSet(passengers);

        moment.MomentInfo = info;
        moment.PlaneType = Aerivo::PlaneType::JumboJet;
        // The gap sits in the middle on purpose of the seating check: if empty entries were
        // skipped instead of using up a seat, Mossa would land in the second seat.
        moment.Passengers = {PassengerType::Tumbo, PassengerType::Unknown, PassengerType::Mossa};
        // The view info is held as const, so a test that needs other keys replaces the whole
        // object. With no keys, no prop is asked for.
        moment.ViewInfo = std::make_shared<const Aerivo::Moments::MomentViewInfo>();
    }

    static GameObject* MakePassenger(const std::string& name) {
        GameObject* passenger = GameObject::Create("Photo" + name);
        auto* controller = passenger->AddComponent<Aerivo::Moments::MomentPassengerReactionController>();
        controller->Idle().emplace_back(Child(passenger, "Idle")->AddComponent<PelkMesh::MeshAnimator>());
        GameObject* happy = Child(passenger, "Happy");
        controller->Happy().emplace_back(happy->AddComponent<PelkMesh::MeshAnimator>());
        // Hidden only after its animator is registered, so a fresh passenger shows Idle alone and
        // a played Happy reaction is visible as a swap of active children.
        happy->SetActive(false);
        passenger->AddComponent<PelkMesh::MeshAnimatorMultiplexer>();
        passenger->GetTransform()->SetPosition({5000, 0, 0});
        return passenger;
    }
    // The seated passenger's object at seat i of the placed plane, or null.
    GameObject* Seated(int seat) {
        // The list is filled by setting up the viewer, so before that every seat gives null. A
        // negative seat becomes a huge unsigned number and gives null as well.
        if (static_cast<size_t>(seat) >= view->PassengerPositions.size()) return nullptr;
        Engine::Transform* position = view->PassengerPositions[seat]->Transform();
        return position->ChildCount() ? position->GetChild(0)->GetGameObject() : nullptr;
    }

    GameObject* root = nullptr;
    MomentView* view = nullptr;
    GameObject* prop = nullptr;
    GameObject* spot = nullptr;
    std::shared_ptr<Aerivo::Moments::MomentInfo> info;
    Moment moment;
};

TEST_F(MomentViewTest, ContentFollowsTheViewKeys) {
    struct Case {
        Aerivo::Moments::MomentViewInfo viewInfo;
        std::vector<std::string> shown;
    };
    // A known key shows its object and hides the rest, so Cake replaces Bell. An unknown key in a
    // known set hides everything, since Kite matches neither child.
    for (const Case& c : {Case{{{"Prop", "Cake"}}, {"Cake"}}, Case{{{"Prop", "Kite"}}, {}},
                          Case{{{"Sky", "Cake"}}, {"Bell"}} /* no such set: the template's state */}) {
        // Setting up again gives each case an untouched scene, with Bell shown and Cake hidden. It
        // also replaces the fixture's pointers, so nothing fetched from the old scene may be used
        // afterwards.
        TearDown();
        SetUp();
        moment.ViewInfo = std::make_shared<const Aerivo::Moments::MomentViewInfo>(c.viewInfo);
        view->SetupViewer(moment);
        EXPECT_EQ(ActiveChildren(prop), c.shown);
    }
    // Fetched after the loop, so it belongs to the scene of the last case, where Bell is still the
    // one shown. The toggle below switches to Cake and returns the transform of the object it
    // showed.
    auto* set = prop->GetComponent<Aerivo::Moments::MomentViewContentSet>();
    EXPECT_EQ(set->Config_ToggleObject("Cake"), prop->GetTransform()->GetChild(1));
    set->ConfigType = Aerivo::Moments::ConfigType::ChangeColor;
    EXPECT_EQ(set->ApplyMomentInfo("Bell"), nullptr);
    EXPECT_EQ(ActiveChildren(prop), std::vector<std::string>{"Cake"}) << "only toggling changes anything";
}

TEST_F(MomentViewTest, SeatsFillInOrderUpToTheShorterOfPassengersAndSeats) {
    info->SetPassengerReaction(PassengerReaction::Happy);
    view->SetupViewer(moment);
    ASSERT_EQ(spot->GetTransform()->ChildCount(), 1);
    ASSERT_EQ(view->PassengerPositions.size(), 2u);
    ASSERT_NE(Seated(0), nullptr);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // and the placed copy may carry a longer name than its template.
    EXPECT_EQ(Seated(0)->Name().rfind("PhotoTumbo", 0), 0u);
    EXPECT_EQ(ActiveChildren(Seated(0)), std::vector<std::string>{"Happy"});
    EXPECT_EQ(Seated(1), nullptr) << "an empty seat stays empty and Mossa has no seat";
}

TEST_F(MomentViewTest, ReactionsWithoutAListKeepTheTemplatesAnimation) {
    // An empty list (Scared here) plays nothing either.
    for (PassengerReaction reaction :
         {PassengerReaction::Eat, PassengerReaction::Bored, PassengerReaction::Scared, PassengerReaction::Happy}) {
        SCOPED_TRACE(Engine::EnumName(reaction));
        // A new passenger for each reaction keeps one reaction's result from becoming the next
        // one's starting state.
        GameObject* passenger = MakePassenger("Tumbo");
        const auto before = ActiveChildren(passenger);
        passenger->GetComponent<Aerivo::Moments::MomentPassengerReactionController>()->SetPassengerReactionAnimation(
            reaction);
        if (reaction == PassengerReaction::Happy)
            EXPECT_EQ(ActiveChildren(passenger), std::vector<std::string>{"Happy"});
        else
            EXPECT_EQ(ActiveChildren(passenger), before);
    }
}

TEST_F(MomentViewTest, PassengerSlotsShowTheNamedPassengersOnePerSeatEntry) {
    std::vector<GameObject*> slots;
    // One slot more than the three passenger entries, to see that the surplus slot is hidden. All
    // five names start active in each slot, so the view has to hide four of them.
    for (int i = 0; i < 4; ++i) {
        GameObject* slot = Child(root, "Slot" + std::to_string(i));
        slot->AddComponent<Aerivo::Moments::MomentViewPassengerContentSet>();
        for (const char* name : {"Tumbo", "Pirrel", "Mossa", "Quilla", "Dervy"})
            Child(slot, name);
        slots.push_back(slot);
    }
    // Repeated because the split may differ between calls: three slots share two named passengers,
    // so either Tumbo or Mossa appears twice. Reusing the same slots also shows that a call clears
    // the choice left by the one before.
    for (int trial = 0; trial < 20; ++trial) {
        view->SetUpPassengers(moment);
        std::multiset<std::string> shown;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(slots[i]->ActiveSelf());
            const auto names = ActiveChildren(slots[i]);
            ASSERT_EQ(names.size(), 1u);
            shown.insert(names[0]);
        }
        EXPECT_FALSE(slots[3]->ActiveSelf());
        // The empty entry still counts towards the number of slots, but it is filled with one of
        // the named passengers. Together with the next two checks, this allows only two of one and
        // one of the other.
        EXPECT_EQ(shown.count("Tumbo") + shown.count("Mossa"), 3u);
        EXPECT_GE(shown.count("Tumbo"), 1u);
        EXPECT_GE(shown.count("Mossa"), 1u);
    }
    moment.Passengers = {PassengerType::Unknown, PassengerType::Unknown};
    view->SetUpPassengers(moment);
    for (GameObject* slot : slots)
        EXPECT_FALSE(slot->ActiveSelf()) << "nobody named, no slot shown";
}

TEST_F(MomentViewTest, MissingPlanePartsLeaveThePhotoWithoutPlane) {
    // The spawn set has no entry for this type, so there is no template to place.
    moment.PlaneType = Aerivo::PlaneType::Unknown;
    view->SetupViewer(moment);
    EXPECT_EQ(spot->GetTransform()->ChildCount(), 0);
    // Now the type is valid again but the view has no spot. The fixture still holds the spot
    // object, so its child count can be read.
    view->SetPlaneSpot(nullptr);
    moment.PlaneType = Aerivo::PlaneType::JumboJet;
    view->SetupViewer(moment);
    EXPECT_EQ(spot->GetTransform()->ChildCount(), 0);
}

TEST_F(MomentViewTest, TheSkyKeepsTheBandOfTheAltitude) {
    struct Case {
        float altitude;
        int kept; // -1: none
    };
    const auto check = [&](const Case& c) {
        SCOPED_TRACE(c.altitude);
        GameObject* sky = GameObject::Create("Sky");
        auto* blender = sky->AddComponent<Aerivo::Moments::MomentSkyBlender>();
        std::vector<GameObject*> bands;
        for (int i = 0; i < 5; ++i) {
            bands.push_back(Child(sky, "Band" + std::to_string(i)));
            bands.back()->AddComponent<PelkUtils::Gradient>();
        }
        blender->ConfigAltitude(c.altitude);
        // Dropped bands are only marked for destruction at this point, so the pointers can still
        // be read. With kept at -1 the comparison is true for each band, meaning all five must go.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(bands[i]->IsDestroyPending(), i != c.kept) << "band " << i;
    };
    // Without a world the ceiling is 100; the band index truncates toward zero both ways.
    for (const Case& c :
         {Case{50, 2}, Case{99, 3}, Case{100, 4}, Case{-0.5f, 0}, Case{101, 4}, Case{130, -1}, Case{-30, -1}})
        check(c);
    auto* world = GameObject::Create("World")->AddComponent<Aerivo::Terrain::WorldController>();
    // A world's own ceiling replaces the default: 100 / 200 * 4 is 2, where the same altitude kept
    // band 4 before.
    world->SetMaxAltitude(200);
    check({100, 2});
    // With a ceiling of zero there is no usable ratio, and no band is kept.
    world->SetMaxAltitude(0);
    check({50, -1});
}

} // namespace

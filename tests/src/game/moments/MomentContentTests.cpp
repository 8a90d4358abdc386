/*
 * Runs the shipped moment content through the code that saves and displays it. The fixture holds
 * the content's bundle for the length of each test, so that settings and templates named by
 * reference resolve at once. Objects are instantiated and their triggers set off directly, by a
 * tap or by the plane, and the manager's list then shows what was saved. Saved or hand-built
 * moments are given to a photo view, whose active children reveal what it chose to show. The
 * remaining tests check that passengers and planes have all the models and animations the game
 * asks for.
 */
#include "HeldBundle.h"
#include "MomentTest.h"
#include "TouchSteps.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/PassengerSpawnSet.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/PlaneSpawnSet.h"
#include "src/game/moments/Moment.h"
#include "src/game/moments/MomentPassengerReactionController.h"
#include "src/game/moments/MomentPassengerSpawnPosition.h"
#include "src/game/moments/MomentTrigger_Collide.h"
#include "src/game/moments/MomentTrigger_Tap.h"
#include "src/game/moments/MomentView.h"
#include "src/game/moments/MomentViewContentSet.h"
#include "src/game/moments/MomentViewPassengerContentSet.h"
#include "src/mesh/MeshAnimationSource.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/touch/TouchArea.h"
#include "src/utils/Gradient.h"

#include "engine/core/LogType.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/data/EnumName.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <set>
#include <string>
#include <vector>

namespace {

using Aerivo::PassengerType;
using Aerivo::PlaneType;
using Aerivo::Flying::PassengerReaction;
using Aerivo::Moments::Moment;
using Aerivo::Moments::MomentTrigger;
using Aerivo::Moments::MomentView;
using Engine::GameObject;

// The shipped content, in a flying scene that flies (the fixture's trip: Tumbo, an empty seat and Mossa), with the
// content's bundle loaded as the game holds it, so that resource references load at once.
class MomentContentTest : public MomentTest::FlyingMomentTest {
public:
    // The scene has to exist before the bundle is requested, because waiting for the load means
    // stepping frames. A failed load is fatal here, as the content tests depend on it.
    void SetUp() override {
        FlyingMomentTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        // The callback lets the helper run frames while the load is under way.
        m_Bundle = Support::HoldBundle("aerivo", [this] { Step(); });
        ASSERT_NE(m_Bundle, nullptr);
    }
    // The bundle is let go while the engine of the base fixture is still up, hence before the
    // base's own teardown.
    void TearDown() override {
        m_Bundle.reset();
        FlyingMomentTest::TearDown();
    }
    // Paths are given relative to the resources folder and with their ending. The result can be
    // empty, so the tests check it before use.
    template <class T> static Engine::Asset<T> Load(const std::string& path) {
        return Engine::AssetDatabase::LoadAssetAtPath<T>("Assets/Aerivo/_Resources_/" + path);
    }
    // Looks at direct children and at their own active flag only, so an inactive parent does not
    // hide them. Names come in child order.
    static std::vector<std::string> ActiveChildren(Engine::Transform* parent) {
        std::vector<std::string> names;
        for (Engine::Transform* child : parent->Children())
            if (child->GetGameObject()->ActiveSelf()) names.push_back(child->GetGameObject()->Name());
        return names;
    }
    // Returns a copy of the list, whose shared pointers keep the moments alive. A kind that was
    // never saved gives an empty list, so a size of 0 means nothing was saved under that name.
    std::vector<std::shared_ptr<Moment>> Saved(const std::string& name) {
        for (const auto& [kind, moments] : manager->Moments())
            if (kind == name) return moments;
        return {};
    }
    // Unlike a filtered count, this takes in every error and exception, whatever its source.
    size_t Errors() { return CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception); }

    std::shared_ptr<PelkCore::Resources::AssetBundleHold> m_Bundle;
};

TEST_F(MomentContentTest, TheShippedObjectsSaveTheirKindsWithAPropTheirPhotoSetShows) {
    // How the moment is set off: a tap, the plane flying in, or the object's own logic.
    enum class By { Tap, Collide, Object };
    struct Case {
        const char* object;
        const char* kind;
        By by;
        PassengerReaction reaction;
    };
    // The kind is not always the object's name: the rock saves "Bonk" and the mud puddle "Splat".
    // Each kind occurs once in the table, so finding exactly one saved moment stays right although
    // the manager keeps those of earlier rows.
    for (const Case c : {Case{"BellCloud", "BellCloud", By::Collide, PassengerReaction::Happy},
                         Case{"Cake", "Cake", By::Tap, PassengerReaction::Excited},
                         Case{"Rock", "Bonk", By::Object, PassengerReaction::Surprised},
                         Case{"Tornado", "Tornado", By::Object, PassengerReaction::Surprised},
                         Case{"Meteor", "Meteor", By::Object, PassengerReaction::Scared},
                         Case{"Bubble", "Bubble", By::Object, PassengerReaction::Happy},
                         Case{"MudPuddle", "Splat", By::Object, PassengerReaction::Splat},
                         Case{"Flock", "Flock", By::Object, PassengerReaction::Excited}}) {
        SCOPED_TRACE(c.object);
        const auto prefab = Load<GameObject>(std::string("Interactive/") + c.object + ".template");
        ASSERT_TRUE(prefab);
        GameObject* object = Engine::Object::Instantiate(prefab.get());
        auto* trigger = object->GetComponentInChildren<MomentTrigger>();
        ASSERT_NE(trigger, nullptr);
        // Each comparison works in both directions. A tap object must have a tap trigger and
        // others must not, and an object that uses its own logic must have neither of the two
        // special triggers.
        EXPECT_EQ(dynamic_cast<Aerivo::Moments::MomentTrigger_Tap*>(trigger) != nullptr, c.by == By::Tap);
        EXPECT_EQ(dynamic_cast<Aerivo::Moments::MomentTrigger_Collide*>(trigger) != nullptr, c.by == By::Collide);
        if (c.by == By::Tap) {
            EXPECT_NE(object->GetComponent<PelkTouch::TouchArea>(), nullptr) << "a tap needs a touch area";
        }

        // Saves directly, without a tap or collision, so that all rows can be handled alike.
        trigger->SaveMoment();
        const auto saved = Saved(c.kind);
        ASSERT_EQ(saved.size(), 1u);
        const Moment& moment = *saved.back();
        EXPECT_EQ(moment.PassengerReaction, c.reaction);
        // The prop is recorded under the object's name and not the kind's, so a "Bonk" moment
        // still knows that it was a rock.
        EXPECT_EQ(moment.GetViewInfoValue("Prop"), c.object);
        ASSERT_TRUE(moment.MomentInfo->PassengerSpawnSet());

        // The kind's photo set (one held directly, one by reference) shows the object in its "Prop" set.
        const Engine::Asset<GameObject> set = moment.ViewPrefab();
        ASSERT_TRUE(set);
        GameObject* staged = Engine::Object::Instantiate(set.get());
        auto* view = staged->GetComponent<MomentView>();
        ASSERT_NE(view, nullptr);
        // The view is set up from the saved moment itself, so this also shows that the saved data
        // is enough to rebuild the picture.
        view->SetupViewer(moment);
        auto prop = view->MomentViewContentSetDictionary().find("Prop");
        ASSERT_NE(prop, view->MomentViewContentSetDictionary().end());
        // Comparing the whole list demands that the right prop is on and that every other one in
        // the set is off.
        EXPECT_EQ(ActiveChildren(prop->second->Transform()), (std::vector<std::string>{c.object}));
        Engine::Object::Destroy(staged);
        Engine::Object::Destroy(object);
        // Destroyed objects go at the end of a frame, so one is run before the next row starts.
        Step();
    }
    EXPECT_EQ(Errors(), 0u);
}

// A flight camera that stays where the test puts it.
class StillCamera : public Aerivo::Flying::CameraController {
protected:
    // Left empty so that the camera does not follow the plane and move the cake away from the
    // tapped pixel.
    void LateUpdate() override {}
};

// The shipped cake at the middle of a flight camera's view (200 x 100 pixels, ten per unit): a tap on it saves its
// moment in flight and nothing before the flight.
TEST_F(MomentContentTest, ATapOnTheShippedCakeSavesItsMomentOnlyInFlight) {
    // With this size, pixel (100, 50) is the middle of the screen and matches the origin in front
    // of the camera.
    Engine::Screen::SetResolution(200, 100);
    GameObject* eye = GameObject::Create("Flight Camera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetEnabled(false);
    eye->AddComponent<StillCamera>();
    const auto prefab = Load<GameObject>("Interactive/Cake.template");
    ASSERT_TRUE(prefab);
    Engine::Object::Instantiate(prefab.get());
    Step();
    struct Case {
        Aerivo::Flying::FlyingSceneState state;
        size_t saved;
    };
    // The order matters because saved moments add up: nothing may be saved before take-off, and
    // the single one afterwards shows that the early tap was not kept for later.
    for (const Case c : {Case{Aerivo::Flying::FlyingSceneState::AwaitingTakeOff, 0},
                         Case{Aerivo::Flying::FlyingSceneState::Flying, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        scene->SetState(c.state);
        // A press and its release at the same pixel in consecutive frames, which makes it a tap
        // and not a drag.
        Support::PlayTouches(Host(), {{0, 1, "Began", 100, 50}, {1, 1, "Ended", 100, 50}});
        // Enough frames for both touches to be delivered and for the trigger to answer.
        Step(3);
        EXPECT_EQ(Saved("Cake").size(), c.saved);
    }
    EXPECT_EQ(Errors(), 0u);
}

// The plane flying into the shipped bell cloud saves its moment once per contact.
TEST_F(MomentContentTest, ThePlaneFlyingIntoTheShippedBellCloudSavesItsMoment) {
    const auto prefab = Load<GameObject>("Interactive/BellCloud.template");
    ASSERT_TRUE(prefab);
    GameObject* cloud = Engine::Object::Instantiate(prefab.get());
    cloud->GetTransform()->SetPosition({3, 30, 0});
    // Gives the plane a body and a collider so that it can touch the cloud. Being kinematic, it is
    // not moved by gravity and stays where the test puts it.
    plane->GetGameObject()->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    plane->GetGameObject()->AddComponent<Engine::BoxCollider2D>();
    Step(3);
    EXPECT_TRUE(Saved("BellCloud").empty()) << "the plane is still 10 above it";
    plane->Transform()->SetPosition({3, 30, 0});
    // The plane remains inside the cloud for all three frames, so a count of 1 also shows that a
    // lasting contact does not save again.
    Step(3);
    EXPECT_EQ(Saved("BellCloud").size(), 1u);
    EXPECT_EQ(Errors(), 0u);
}

// The photo set stages the fixture's trip in every photo plane: Tumbo in the first seat reacting, the empty seat
// left empty, Mossa (in a seat the plane may lack) left out, one sky band kept, both passenger places filled.
TEST_F(MomentContentTest, TheGenericSetStagesATripInEveryPhotoPlane) {
    const auto planes = Load<Aerivo::Flying::PlaneSpawnSet>("Moments/PhotoPlanes.settings");
    const auto view = Load<GameObject>("Moments/Views/Generic.template");
    ASSERT_TRUE(planes && view);
    ASSERT_FALSE(planes->m_Planes.empty());
    for (const Aerivo::Flying::PlaneSpawnConfig& entry : planes->m_Planes) {
        SCOPED_TRACE(Engine::EnumName(entry.PlaneType()));
        // Built by hand and not through the manager, so that plane type, seats and altitude are
        // exactly known.
        Moment moment;
        moment.MomentInfo = Load<Aerivo::Moments::MomentInfo>("Moments/Cake.settings");
        moment.ViewInfo =
            std::make_shared<const Aerivo::Moments::MomentViewInfo>(Aerivo::Moments::MomentViewInfo{{"Prop", "Cake"}});
        moment.PlaneType = entry.PlaneType();
        // The position in the list is the seat: index 0 is Tumbo, index 1 is the empty seat,
        // marked Unknown, and index 2 is Mossa.
        moment.Passengers = {PassengerType::Tumbo, PassengerType::Unknown, PassengerType::Mossa};
        moment.PlaneAltitude = 50;

        GameObject* staged = Engine::Object::Instantiate(view.get());
        auto* set = staged->GetComponent<MomentView>();
        set->SetupViewer(moment);
        Step();

        // At least two, because the checks below read seats 0 and 1 without looking again.
        ASSERT_GE(set->PassengerPositions.size(), 2u) << "a photo plane with its seats";
        EXPECT_EQ(set->PlaneSpot()->ChildCount(), 1);
        Engine::Transform* first = set->PassengerPositions[0]->Transform();
        ASSERT_EQ(first->ChildCount(), 1);
        auto* tumbo = first->GetChild(0)->GetGameObject();
        // Only the start of the name is compared, since an instantiated copy has a suffix.
        EXPECT_EQ(tumbo->Name().rfind("PhotoTumbo", 0), 0u) << tumbo->Name();
        auto* mux = tumbo->GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
        ASSERT_NE(mux->Animator(), nullptr);
        // Each reaction's animator sits on an object named after it, so the name of the current
        // one tells which reaction was applied.
        EXPECT_EQ(mux->Animator()->GetGameObject()->Name(), "Excited") << "the cake's reaction";
        EXPECT_TRUE(mux->Animator()->IsPlaying());
        EXPECT_EQ(set->PassengerPositions[1]->Transform()->ChildCount(), 0);
        // Planes with two seats have no place for the third passenger, so this is checked only
        // where the seat exists.
        if (set->PassengerPositions.size() > 2) {
            EXPECT_EQ(set->PassengerPositions[2]->Transform()->ChildCount(), 1) << "Mossa has a seat here";
        }

        // Five bands, no world: the ceiling is 100, so altitude 50 keeps the middle one.
        ASSERT_EQ(set->SkySpot()->ChildCount(), 1);
        Engine::Transform* sky = set->SkySpot()->GetChild(0);
        const auto bands = sky->GetGameObject()->GetComponentsInChildren<PelkUtils::Gradient>();
        ASSERT_EQ(bands.size(), 1u);
        EXPECT_EQ(bands[0]->GetGameObject()->Name(), "Band2");

        const auto places = set->MomentViewPassengerContentSets();
        ASSERT_EQ(places.size(), 2u);
        // A multiset, because which place gets which passenger is left open while a passenger
        // shown twice would still be caught.
        std::multiset<std::string> shown;
        for (auto* place : places) {
            EXPECT_TRUE(place->GetGameObject()->ActiveSelf());
            const std::vector<std::string> names = ActiveChildren(place->GetTransform());
            // Each place may show one passenger only, and the line after the check reads that
            // single name.
            ASSERT_EQ(names.size(), 1u);
            shown.insert(names[0]);
        }
        EXPECT_EQ(shown, (std::multiset<std::string>{"Mossa", "Tumbo"})) << "each named passenger once first";
        // Cleared before the next plane is staged, so that each round finds only its own objects.
        Engine::Object::Destroy(staged);
        Step();
    }
    EXPECT_EQ(Errors(), 0u);
}

// Every passenger type has a photo passenger whose every reaction plays an animation of its own; a reaction the
// photo does not show keeps the idle one.
TEST_F(MomentContentTest, EveryPhotoPassengerReacts) {
    const auto set = Load<Aerivo::Flying::PassengerSpawnSet>("Moments/PhotoPassengers.settings");
    ASSERT_TRUE(set);
    for (PassengerType type : {PassengerType::Tumbo, PassengerType::Pirrel, PassengerType::Mossa, PassengerType::Quilla,
                               PassengerType::Dervy}) {
        SCOPED_TRACE(Engine::EnumName(type));
        ASSERT_NE(set->GetPrefab(type), nullptr);
        GameObject* passenger = Engine::Object::Instantiate(set->GetPrefab(type));
        auto* controller = passenger->GetComponent<Aerivo::Moments::MomentPassengerReactionController>();
        ASSERT_NE(controller, nullptr);
        auto* mux = controller->Multiplexer();
        ASSERT_NE(mux, nullptr);
        // A frame has to pass before the idle animator is expected to be the current one.
        Step();
        EXPECT_EQ(mux->Animator()->GetGameObject()->Name(), "Idle");
        // Tried while idling: the photo has no animation for eating, so the request must leave the
        // current animator in place.
        controller->SetPassengerReactionAnimation(PassengerReaction::Eat);
        EXPECT_EQ(mux->Animator()->GetGameObject()->Name(), "Idle");
        struct Case {
            PassengerReaction reaction;
            const Aerivo::Moments::MomentPassengerReactionController::AnimatorList& list;
        };
        // Unknown stands for no particular reaction and is answered from the idle list. Each other
        // row is answered from the list of its own reaction.
        for (const Case c :
             {Case{PassengerReaction::Unknown, controller->Idle()}, Case{PassengerReaction::Happy, controller->Happy()},
              Case{PassengerReaction::Scared, controller->Scared()},
              Case{PassengerReaction::Excited, controller->Excited()},
              Case{PassengerReaction::Surprised, controller->Surprised()},
              Case{PassengerReaction::Splat, controller->Splat()}}) {
            SCOPED_TRACE(static_cast<int>(c.reaction));
            // An empty list would leave the previous animator playing, and the membership check
            // below would then fail without saying why.
            ASSERT_FALSE(c.list.empty());
            controller->SetPassengerReactionAnimation(c.reaction);
            PelkMesh::MeshAnimator* playing = mux->Animator();
            // A list may hold several animators, and it does not matter which one was picked as
            // long as it belongs to the list asked for.
            bool listed = false;
            for (const auto& animator : c.list)
                listed = listed || animator.Get() == playing;
            EXPECT_TRUE(listed);
            auto* source = playing->GetComponent<PelkMesh::MeshAnimationSource>();
            ASSERT_NE(source, nullptr);
            // An animator can be present and selected without having anything to play, so the
            // animation itself is required too.
            EXPECT_TRUE(source->Animation()) << playing->GetGameObject()->Name();
        }
        Engine::Object::Destroy(passenger);
    }
    EXPECT_EQ(Errors(), 0u);
}

// The hangar offers, the photographs show and the flight flies the same plane types.
TEST_F(MomentContentTest, EveryHangarPlaneHasAPhotoModelAndAFlyingModel) {
    const auto display = Load<Aerivo::Flying::PlaneSpawnSet>("Hangar/DisplayPlanes.settings");
    const auto photo = Load<Aerivo::Flying::PlaneSpawnSet>("Moments/PhotoPlanes.settings");
    ASSERT_TRUE(display && photo);
    // Sets, so that the order of the entries in the two settings does not matter.
    std::set<PlaneType> offered, photographed;
    for (const auto& entry : display->m_Planes)
        offered.insert(entry.PlaneType());
    for (const auto& entry : photo->m_Planes) {
        photographed.insert(entry.PlaneType());
        // The flying template is found by the name of the enum value, so a plane type and its file
        // must be named alike.
        const auto flying = Load<GameObject>("Planes/" + Engine::EnumName(entry.PlaneType()) + ".template");
        ASSERT_TRUE(flying) << Engine::EnumName(entry.PlaneType());
        EXPECT_EQ(flying->GetComponent<Aerivo::Flying::PlaneController>()->PlaneType(), entry.PlaneType());
    }
    // Guards the comparison that follows, which two empty sets would also pass.
    EXPECT_FALSE(offered.empty());
    // Equality works in both directions: no plane is offered without a photo model, and none has a
    // photo model without being offered. As the flying templates were checked for every
    // photographed type, they are covered for every offered one too.
    EXPECT_EQ(offered, photographed);
}

} // namespace

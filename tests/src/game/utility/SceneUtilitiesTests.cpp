/*
 * Checks small scene helpers that destroy, turn, place or set up objects, and two asset types that
 * hold build lists. Most tests build objects in code, run frames with Step and then look at
 * transforms or at references that turn false once their target is destroyed. Where a helper acts
 * on waking or starting, its object is kept inactive until its fields are set. The last test
 * writes asset files and loads them through the asset database instead.
 */
#include "MapTest.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/utility/CopyCircleColliderValuesToParent.h"
#include "src/game/utility/CounterRotate.h"
#include "src/game/utility/DeResourcifier.h"
#include "src/game/utility/DestroyTimed.h"
#include "src/game/utility/RandomizePositionOnAwake.h"
#include "src/game/utility/ResourceReferenceCollector.h"
#include "src/game/utility/RotateOscillation.h"
#include "src/game/utility/RotateWithPlane.h"
#include "src/game/utility/SelectRandomChildDestroyRest.h"
#include "src/game/utility/SetTouchAreaCameraOnStart.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;

class SceneUtilitiesTest : public Support::MapTest {
public:
    // Passing false keeps the child's local values, so it sits at the parent's origin wherever the
    // parent is.
    static GameObject* Child(GameObject* parent, const char* name = "Child") {
        GameObject* child = GameObject::Create(name);
        child->GetTransform()->SetParent(parent->GetTransform(), false);
        return child;
    }
    static float Angle(const GameObject* object) { return object->GetTransform()->EulerAngles().z; }
};

TEST_F(SceneUtilitiesTest, OneRandomChildSurvivesAndEachIsAsLikely) {
    // The edge cases come first: a lone child must survive, and a parent without children must
    // cause no trouble.
    GameObject* lonely = GameObject::Create("One");
    GameObject* only = Child(lonely);
    lonely->AddComponent<Aerivo::Utility::SelectRandomChildDestroyRest>();
    GameObject::Create("None")->AddComponent<Aerivo::Utility::SelectRandomChildDestroyRest>();

    constexpr int runs = 1000;
    // Refs can be asked after the step whether their object still exists; plain pointers to
    // destroyed children could not.
    std::vector<std::vector<Engine::Ref<GameObject>>> children(runs);
    for (auto& five : children) {
        GameObject* parent = GameObject::Create("Five");
        for (int i = 0; i < 5; ++i)
            five.emplace_back(Child(parent));
        // Added after the children, so all five are there whenever it makes its choice.
        parent->AddComponent<Aerivo::Utility::SelectRandomChildDestroyRest>();
    }
    Step(1);
    EXPECT_EQ(lonely->GetTransform()->ChildCount(), 1);
    EXPECT_FALSE(only->IsDestroyPending());
    int survived[5] = {};
    for (const auto& five : children) {
        int alive = 0;
        for (int i = 0; i < 5; ++i) {
            if (five[static_cast<size_t>(i)]) {
                ++survived[i];
                ++alive;
            }
        }
        // Stops the test here, since the tallies below mean nothing unless exactly one child is
        // left per parent.
        ASSERT_EQ(alive, 1);
    }
    for (int count : survived) {
        // Each position should survive about 200 times in 1000. The standard deviation is the root
        // of 1000 * 0.2 * 0.8, about 12.6, so these limits lie some four deviations away and a
        // fair choice rarely fails.
        EXPECT_GT(count, 150);
        EXPECT_LT(count, 250);
    }
}

TEST_F(SceneUtilitiesTest, AnOscillationSwingsFrom270Between225And315Every2PiSeconds) {
    GameObject* object = GameObject::Create("Swing");
    auto* swing = object->AddComponent<Aerivo::Utility::RotateOscillation>();
    EXPECT_EQ(swing->OriginalAngle(), 270);
    EXPECT_EQ(swing->AngleAmount(), 45);
    // Frames of a 24th of the period: a quarter swing every six frames.
    const double frame = 2 * std::numbers::pi / 24;
    // Six frames advance the sine by a quarter period, so it reads 1, 0, -1, 0, 1 at the checks
    // and the angle is 270 plus 45 times that. The fifth check lies beyond a full period and shows
    // that the swing repeats.
    const float expected[] = {315, 270, 225, 270, 315};
    for (float angle : expected) {
        for (int i = 0; i < 6; ++i)
            StepWithDelta(frame);
        EXPECT_NEAR(Angle(object), angle, 0.01f) << swing->CurrentValue();
    }
    // Restarts the swing at its middle. One frame is 15 degrees of the sine, so the angle becomes
    // 270 + 45 * 0.2588, about 281.65.
    swing->SetCurrentValue(0);
    StepWithDelta(frame);
    EXPECT_NEAR(Angle(object), 270 + 45 * std::sin(frame), 0.01f);
}

// Turns its object about z by 30 degrees every frame.
class Spinner : public Engine::Behaviour {
protected:
    void Update() override { GetTransform()->Rotate({0, 0, 30}); }
};

TEST_F(SceneUtilitiesTest, ACounterRotatedChildStaysUprightAndFollowsItsTurningParent) {
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<Spinner>();
    GameObject* child = Child(parent);
    // One unit out along the parent's x axis, so three turns of 30 degrees carry the child to (0,
    // 1) while its own world rotation stays at identity.
    child->GetTransform()->SetLocalPosition({1, 0, 0});
    child->AddComponent<Aerivo::Utility::CounterRotate>();
    Step(3);
    EXPECT_NEAR(Angle(parent), 90, 0.01f);
    EXPECT_TRUE(Quaternion::Angle(child->GetTransform()->Rotation(), Quaternion::Identity()) < 0.01f);
    const Vector3 at = child->GetTransform()->Position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 1, 1e-4f);
}

TEST_F(SceneUtilitiesTest, AnObjectTurnsWithThePlaneWhileThereIsOne) {
    GameObject* object = GameObject::Create("Follower");
    // A start angle other than 0 shows the difference between being left alone and being reset.
    object->GetTransform()->SetEulerAngles({0, 0, 10});
    object->AddComponent<Aerivo::Utility::RotateWithPlane>();
    Step(1);
    EXPECT_NEAR(Angle(object), 10, 0.01f) << "no plane: left alone";
    GameObject* plane = GameObject::Create("Plane");
    // The follower has already run a frame without a plane, so it must still pick up one that
    // appears later.
    plane->AddComponent<Aerivo::Flying::PlaneController>();
    plane->GetTransform()->SetEulerAngles({0, 0, 35});
    Step(1);
    // It takes over the plane's angle; adding it to its own 10 would give 45.
    EXPECT_NEAR(Angle(object), 35, 0.01f);
}

TEST_F(SceneUtilitiesTest, ATimedDestroyWaitsItsTimeFromTheStart) {
    GameObject* now = GameObject::Create("Now");
    // Inactive, so the component cannot start before its time is set, and the two steps below must
    // not count.
    now->SetActive(false);
    now->AddComponent<Aerivo::Utility::DestroyTimed>()->time = 0;
    GameObject* later = GameObject::Create("Later");
    auto* timed = later->AddComponent<Aerivo::Utility::DestroyTimed>();
    EXPECT_EQ(timed->time, 0.5f);
    Engine::Ref<GameObject> nowRef = now, laterRef = later;
    Step(2);
    EXPECT_TRUE(nowRef) << "not started while inactive";
    now->SetActive(true);
    Step(1);
    EXPECT_FALSE(nowRef) << "gone at the end of the frame it started in";
    // The later object has now had 29 steps, about a 60th of a second each. Three more bring it to
    // roughly 0.53 s, past its 0.5.
    Step(26);
    EXPECT_TRUE(laterRef) << "0.48 s after its start";
    Step(3);
    EXPECT_FALSE(laterRef);
}

TEST_F(SceneUtilitiesTest, APositionIsNudgedInXAndYWithinItsRangeWhenItWakes) {
    for (int i = 0; i < 50; ++i) {
        GameObject* object = GameObject::Create("Nudged");
        object->GetTransform()->SetLocalPosition({1, 2, 3});
        object->AddComponent<Aerivo::Utility::RandomizePositionOnAwake>();
        // Read without a step in between, because waking happens while the component is being
        // added to an active object.
        const Vector3 at = object->GetTransform()->LocalPosition();
        // The small allowance covers float rounding: subtracting 2 from 2.2 can give slightly more
        // than 0.2.
        EXPECT_LE(std::abs(at.x - 1), 0.2f + 1e-6f);
        EXPECT_LE(std::abs(at.y - 2), 0.2f + 1e-6f);
        EXPECT_EQ(at.z, 3);
    }
    GameObject* fixed = GameObject::Create("Fixed");
    // Inactive, so the range can be set before the object wakes.
    fixed->SetActive(false);
    auto* nudge = fixed->AddComponent<Aerivo::Utility::RandomizePositionOnAwake>();
    // Equal limits in x and y leave no chance in the result, and the differing z limits would show
    // up in the position if they were used.
    nudge->Min = {0.5f, -1, 7};
    nudge->Max = {0.5f, -1, 9};
    fixed->SetActive(true);
    EXPECT_EQ(fixed->GetTransform()->LocalPosition(), Vector3(0.5f, -1, 0)) << "z parts play no part";
}

TEST_F(SceneUtilitiesTest, OnlyTheRadiusIsCopiedAndTheCopierIsGone) {
    GameObject* parent = GameObject::Create("Parent");
    auto* target = parent->AddComponent<Engine::CircleCollider2D>();
    // The two colliders have different offsets, so copying more than the radius would be noticed.
    target->SetOffset({1, 1});
    GameObject* source = Child(parent);
    source->SetActive(false);
    auto* own = source->AddComponent<Engine::CircleCollider2D>();
    own->SetRadius(2.5f);
    own->SetOffset({3, 3});
    auto* copier = source->AddComponent<Aerivo::Utility::CopyCircleColliderValuesToParent>();
    // The target has to be set before the object is activated, as the copier does its work once
    // and then goes.
    copier->SetCopyTo(target);
    // These refer to the components and not to their object, since both colliderside parts must go
    // while the object stays.
    Engine::Ref<Engine::Component> ownRef = own, copierRef = copier;
    source->SetActive(true);
    Step(1);
    EXPECT_EQ(target->Radius(), 2.5f);
    EXPECT_EQ(target->Offset(), Engine::Vector2(1, 1));
    EXPECT_FALSE(ownRef);
    EXPECT_FALSE(copierRef);
    EXPECT_FALSE(source->IsDestroyPending()) << "the object stays";

    // This copier has a collider to read but was given no target. It must log the warning and
    // still remove itself.
    GameObject* broken = GameObject::Create("Broken");
    broken->AddComponent<Engine::CircleCollider2D>();
    Engine::Ref<Engine::Component> brokenRef =
        broken->AddComponent<Aerivo::Utility::CopyCircleColliderValuesToParent>();
    Step(1);
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "No circle collider to copy the radius to"), 1u);
    EXPECT_FALSE(brokenRef);
}

TEST_F(SceneUtilitiesTest, ATouchAreaIsGivenTheFlightCameraWhenThereIsOne) {
    GameObject* other = GameObject::Create("Other");
    auto* otherCamera = other->AddComponent<Engine::Camera>();
    GameObject* first = GameObject::Create("Area");
    auto* area = first->AddComponent<PelkTouch::TouchArea>();
    // The area gets a camera of its own first, so keeping it can be told from being left with
    // none.
    area->SetCamera(otherCamera);
    first->AddComponent<Aerivo::Utility::SetTouchAreaCameraOnStart>();
    Step(1);
    EXPECT_EQ(area->Camera(), otherCamera) << "no flight camera: the area keeps its own";
    EXPECT_EQ(CountLogs(Engine::LogType::Warning, "No flight camera"), 1u);

    GameObject* flight = GameObject::Create("FlightCamera");
    auto* flightCamera = flight->AddComponent<Engine::Camera>();
    // The controller is what makes this object's camera the flight camera; the other camera is
    // still in the scene and must not be picked.
    flight->AddComponent<Aerivo::Flying::CameraController>();
    // A new area is used because the component does its work on starting, and the first one has
    // already started.
    GameObject* second = GameObject::Create("Area");
    auto* secondArea = second->AddComponent<PelkTouch::TouchArea>();
    second->AddComponent<Aerivo::Utility::SetTouchAreaCameraOnStart>();
    Step(1);
    EXPECT_EQ(secondArea->Camera(), flightCamera);
}

TEST_F(SceneUtilitiesTest, TheBuildListsLoadWithTheirFields) {
    // The note's meta file gives it the guid by which both lists below refer to it.
    Write("Lists/Note.txt", "note");
    Write("Lists/Note.txt.meta", R"({"guid": "0000000000000000000000000000a002"})");
    WriteSettings("Lists/Collector.settings", "0000000000000000000000000000a003",
                  "Aerivo.Utility.ResourceReferenceCollector",
                  R"("m_ClearAfterBuild": true, "m_SourceObjects": [{"guid": "0000000000000000000000000000a002"}],
                     "m_Exclusions": [], "m_CollectedReferences": [null])");
    WriteSettings("Lists/Out.settings", "0000000000000000000000000000a004", "Aerivo.Utility.DeResourcifier",
                  R"("m_SourceObjects": [{"guid": "0000000000000000000000000000a002"}])");
    auto collector = Engine::AssetDatabase::LoadAssetAtPath<Aerivo::Utility::ResourceReferenceCollector>(
        "Assets/Lists/Collector.settings");
    ASSERT_TRUE(collector);
    EXPECT_TRUE(collector->ClearAfterBuild());
    // An assertion, because the next line reads the first entry.
    ASSERT_EQ(collector->SourceObjects().size(), 1u);
    // A set entry means that the guid was resolved to the note, not just that the list has the
    // right length.
    EXPECT_TRUE(collector->SourceObjects()[0]);
    // The list holds a single null, which must stay as an entry and not be dropped on loading.
    EXPECT_EQ(collector->CollectedReferences().size(), 1u);
    auto out = Engine::AssetDatabase::LoadAssetAtPath<Aerivo::Utility::DeResourcifier>("Assets/Lists/Out.settings");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->SourceObjects().size(), 1u);
}

} // namespace

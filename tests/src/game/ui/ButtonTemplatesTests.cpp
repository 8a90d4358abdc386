/*
 * Runs the shipped button templates and the Flying scene to check that their authored data fits
 * the code that uses them. Templates are instantiated through the game's resource lookup, shown,
 * given time to grow and then tapped at pixels of the fixture's view. The passenger test adds a
 * second touch target on top of a button and checks which of the two gets the finger. The last
 * test loads the scene itself and compares the depths of two groups.
 */
#include "ButtonViewTest.h"

#include "src/core/resources/ResourceReference.h"
#include "src/game/AerivoResources.h"
#include "src/game/ui/Button.h"
#include "src/game/ui/PassengerButton.h"
#include "src/game/utility/DepthGroup.h"
#include "src/touch/ITouchAreaObserver.h"
#include "src/touch/TouchArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <string>

namespace {

using Aerivo::UI::Button;
using Engine::GameObject;

// The shipped button templates, seen through the button view.
class ButtonTemplatesTest : public ButtonTests::ButtonViewTest {
public:
    // Goes from resource name to asset path to a fresh copy of the loaded template. An unknown
    // name or an asset that does not load gives nullptr, so callers assert on the result before
    // using it.
    static GameObject* Instantiate(const std::string& resource) {
        const auto reference = Aerivo::AerivoResources::GetResourceReference(resource);
        if (!reference) return nullptr;
        const auto original = Engine::AssetDatabase::LoadAssetAtPath<GameObject>(reference->AssetPath());
        return original ? Engine::Object::Instantiate(original.get()) : nullptr;
    }
    // Press and release get a frame each, so the touch code sees a finger that begins and then
    // ends. On return the release has already been handled.
    void Tap(Engine::Vector2 at) {
        Engine::InputSubsystem::Current().FingerDown(0, at);
        Step();
        Engine::InputSubsystem::Current().FingerUp(0, at);
        Step();
    }
};

TEST_F(ButtonTemplatesTest, TheTakeOffAndChooseButtonsPopUpAndPressOnATap) {
    for (const char* resource : {"UI/TakeOffButtonRight.template", "UI/TakeOffButtonLeft.template",
                                 "UI/ChooseButton.template", "UI/RunwayArrow.template"}) {
        GameObject* object = Instantiate(resource);
        ASSERT_NE(object, nullptr) << resource;
        auto* button = object->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << resource;
        // Captured by reference, so the button has to be gone before the loop body ends; the
        // Destroy and Step at the bottom see to that.
        int presses = 0;
        button->Setup([&presses](Engine::Object*) { ++presses; }, nullptr);
        // The first frame lets the button start, which leaves it hidden.
        Step();
        EXPECT_EQ(button->State(), Button::ButtonState::Hidden) << resource;
        const auto* filter = button->ScaleTransform()->GetGameObject()->GetComponent<Engine::MeshFilter>();
        ASSERT_NE(filter, nullptr) << resource;
        ASSERT_TRUE(filter->SharedMesh()) << resource;
        EXPECT_GT(filter->SharedMesh()->Vertices().size(), 3u) << resource;
        ASSERT_NE(button->TouchCollider(), nullptr) << resource;
        EXPECT_TRUE(button->TouchCollider()->IsTrigger()) << resource;
        // Collider and mesh share the scaled object, so the touchable area grows and shrinks with
        // what is seen.
        EXPECT_EQ(button->TouchCollider()->GetGameObject(), filter->GetGameObject()) << resource;

        button->Show();
        // Gives the pop time to finish, so that the tap meets a button at its full size.
        Step(120);
        Tap({100, 50});
        EXPECT_EQ(presses, 1) << resource;
        EXPECT_EQ(button->State(), Button::ButtonState::Hiding) << resource;
        // Only the two frames of the first tap have passed since the press was due, so this finger
        // lands while the button is still shrinking.
        Tap({100 + 15, 50});
        EXPECT_EQ(presses, 1) << resource << ": a hiding button takes no press";
        // The next template appears at the same place, so this one must be gone before it is
        // tapped.
        Engine::Object::Destroy(object);
        Step();
    }
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

// Counts the fingers that land on a passenger's own touch area.
class PassengerArea : public Engine::Behaviour, public PelkTouch::ITouchAreaObserver {
public:
    // Counts only fingers going down; the other callbacks are there because the interface asks for
    // them.
    int downs = 0;
    void OnTouchCancelled(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchDown(PelkTouch::TouchArea&, PelkTouch::Touch&) override { ++downs; }
    void OnTouchEnter(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchExit(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
    void OnTouchUp(PelkTouch::TouchArea&, PelkTouch::Touch&) override {}
};

TEST_F(ButtonTemplatesTest, AStandingPassengersOwnTouchAreaGetsTheFingerBeforeItsButton) {
    GameObject* object = Instantiate("UI/PassengerButton.template");
    ASSERT_NE(object, nullptr);
    auto* button = object->GetComponent<Aerivo::UI::PassengerButton>();
    ASSERT_NE(button, nullptr);
    // Higher priorities are offered a finger first, so the button has to stay below the 50 given
    // to the passenger's area further down.
    EXPECT_LT(button->Priority(), 50);
    EXPECT_FALSE(button->HideAfterPress()) << "a tap on the pad leaves the waiting passenger's button up";
    EXPECT_EQ(button->PassengerPosition()->GetGameObject()->Name(), "StandPoint");
    Step();
    button->Show();
    Step(120);

    // A passenger of about 1 x 1.6 units standing on the point, its touch area as the passengers have it.
    GameObject* passenger = GameObject::Create("Passenger");
    passenger->GetTransform()->SetParent(button->PassengerPosition(), false);
    auto* area = passenger->AddComponent<PelkTouch::TouchArea>();
    area->SetUseRendererBounds(false);
    // Centre 0.8 with extent 0.8 spans heights 0 to 1.6 above the stand point, and 0.5 to either
    // side gives the width of 1.
    area->SetCenter({0, 0.8f});
    area->SetExtents({0.5f, 0.8f});
    area->SetPriority(50);
    area->SetCamera(Engine::Camera::Main());
    // Nothing registers the observer by hand: sitting on the same object as the area is enough for
    // it to be told.
    auto* observer = passenger->AddComponent<PassengerArea>();
    Step();

    Tap({100, 51}); // on the pad, at the passenger's feet
    EXPECT_EQ(observer->downs, 1);
    EXPECT_EQ(button->State(), Button::ButtonState::Active);
    Tap({100, 60}); // on the passenger, above the pad
    EXPECT_EQ(observer->downs, 2);
    EXPECT_FALSE(button->HitTest({100, 60})) << "the pad's collider stays below the passenger";
    // Beside the passenger the pad still answers: 8 pixels are 0.8 units at 10 pixels per unit,
    // more than the passenger's half width of 0.5.
    EXPECT_TRUE(button->HitTest({108, 49}));
}

TEST_F(ButtonTemplatesTest, TheFlyingSceneStacksGroundAndDraggedPassengersApart) {
    Engine::SceneManager::LoadScene("Aerivo/Scenes/Flying");
    Step();
    GameObject* ground = GameObject::Find("DepthGroupGround");
    GameObject* drag = GameObject::Find("DepthGroupDrag");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(drag, nullptr);
    auto* groundGroup = ground->GetComponent<Aerivo::Utility::DepthGroup>();
    auto* dragGroup = drag->GetComponent<Aerivo::Utility::DepthGroup>();
    ASSERT_NE(groundGroup, nullptr);
    ASSERT_NE(dragGroup, nullptr);
    // The spacing is the depth step between stacked passengers, and smaller depths lie in front.
    // With a ground back of 2 and a spacing of 0.1, five passengers reach 1.5, so the drag group's
    // back would have to be below 1.5.
    EXPECT_GT(groundGroup->Spacing, 0.0f);
    EXPECT_GT(dragGroup->Spacing, 0.0f);
    // Five passengers stacked in the ground group stay behind the back of the drag group.
    EXPECT_LT(dragGroup->Back(), groundGroup->Back() - 5 * groundGroup->Spacing);
}

} // namespace

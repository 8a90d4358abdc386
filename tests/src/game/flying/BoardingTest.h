#pragma once

#include "PassengerTest.h"
#include "TouchSteps.h"

#include "src/audio/AudioSet.h"
#include "src/audio/AudioSetElement.h"
#include "src/game/flying/CameraController.h"
#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PassengerManager.h"
#include "src/game/flying/PassengerSpawnSet.h"
#include "src/game/ui/PassengerButton.h"
#include "src/game/utility/DepthGroup.h"

#include "engine/audio/AudioClip.h"
#include "engine/data/EnumName.h"
#include "engine/input/Screen.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"

#include <memory>
#include <string>
#include <vector>

namespace BoardingTest {

using namespace PassengerTest;
using Aerivo::PassengerType;
using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::PassengerManager;
using Aerivo::Flying::PassengerSpawnSet;
using Aerivo::UI::PassengerButton;

// A flight camera that stays where the test puts it.
class StillCamera : public Aerivo::Flying::CameraController {
protected:
    void LateUpdate() override {}
};

// The flying scene in whatever state the test sets: it runs no start sequence and no entry actions.
class StillScene : public FlyingSceneController {
protected:
    void Start() override {}
    void OnStateDidChange(FlyingSceneState, FlyingSceneState) override {}
};

// Boarding on a 200 x 100 pixel screen at 100 dpi, ten pixels per unit: the flight camera looks at (0, 2), so
// the view spans x -10..10 and y -3..7 and the ground is at 0. Three passenger buttons (Tumbo, Pirrel, Mossa) stand
// in a row at y 0.5, x -6, -4 and -2 (in some order after a boarding's shuffle), each a 1.6 x 0.6 plate with its
// passenger point 0.1 above the middle; the manager has its two depth groups (ground at z -1,
// drag at z -4) and a set of passenger templates; the 2D gravity is (0, -10). The plane, with seats where the test
// wants them, is made on demand.
class BoardingTest : public PassengerTest::PassengerTest {
public:
    static constexpr float Gravity = 10.0f;
    const std::vector<PassengerType> Types = {PassengerType::Tumbo, PassengerType::Pirrel, PassengerType::Mossa};

    FlyingSceneController* scene = nullptr;
    PassengerManager* manager = nullptr;
    Engine::Transform* buttonsRoot = nullptr;
    std::vector<PassengerButton*> buttons;
    std::shared_ptr<PassengerSpawnSet> set;
    Engine::Transform* eye = nullptr;
    PlaneController* plane = nullptr;

    void SetUp() override {
        PassengerTest::PassengerTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        Engine::Screen::SetDpi(100);
        Engine::Physics2D::SetGravity({0.0f, -Gravity});

        Engine::GameObject* camera = Engine::GameObject::Create("Flight Camera");
        eye = camera->GetTransform();
        eye->SetPosition({0, 2, -10});
        auto* lens = camera->AddComponent<Engine::Camera>();
        lens->SetOrthographic(true);
        lens->SetEnabled(false);
        camera->AddComponent<StillCamera>();

        Engine::GameObject* root = Engine::GameObject::Create("Flying");
        root->SetActive(false);
        scene = root->AddComponent<StillScene>();
        root->SetActive(true);

        Engine::GameObject* object = Engine::GameObject::Create("Passengers");
        manager = object->AddComponent<PassengerManager>();
        auto* ground = Engine::GameObject::Create("DepthGroupGround")->AddComponent<Aerivo::Utility::DepthGroup>();
        ground->GetTransform()->SetPosition({0, 0, -1});
        auto* drag = Engine::GameObject::Create("DepthGroupDrag")->AddComponent<Aerivo::Utility::DepthGroup>();
        drag->GetTransform()->SetPosition({0, 0, -4});
        for (auto* group : {ground, drag}) {
            group->CompactOnRemove = true;
            group->Spacing = 0.1f;
        }
        manager->SetDepthGroups(ground, drag);
        buttonsRoot = Engine::GameObject::Create("Buttons")->GetTransform();
        buttonsRoot->SetPosition({0, 0.5f, 0});
        Engine::Asset<Engine::Mesh> plate =
            Engine::Mesh::Create({{-0.8f, -0.3f, 0}, {0.8f, -0.3f, 0}, {0.8f, 0.3f, 0}, {-0.8f, 0.3f, 0}},
                                 {0, 2, 1, 0, 3, 2}, {}, {}, "Plate");
        for (size_t i = 0; i < Types.size(); ++i) {
            Engine::GameObject* button = Engine::GameObject::Create(Engine::EnumName(Types[i]) + " button");
            button->GetTransform()->SetParent(buttonsRoot, false);
            button->GetTransform()->SetLocalPosition({-6.0f + 2.0f * static_cast<float>(i), 0, 0});
            Engine::GameObject* scale = Engine::GameObject::Create("Scale");
            scale->GetTransform()->SetParent(button->GetTransform(), false);
            scale->AddComponent<Engine::MeshFilter>()->SetSharedMesh(plate);
            scale->AddComponent<Engine::MeshRenderer>();
            // The passengers stand a little above the plate's middle, as on the shipped buttons.
            Engine::GameObject* point = Engine::GameObject::Create("StandPoint");
            point->GetTransform()->SetParent(button->GetTransform(), false);
            point->GetTransform()->SetLocalPosition({0, 0.1f, 0});
            auto* passengerButton = button->AddComponent<PassengerButton>();
            passengerButton->SetPassengerPosition(point->GetTransform());
            passengerButton->SetPassengerType(Types[i]);
            buttons.push_back(passengerButton);
        }
        manager->SetPassengerButtonsRoot(buttonsRoot);

        set = std::make_shared<PassengerSpawnSet>();
        for (PassengerType type : Types)
            set->m_Passengers.push_back({type, nullptr, Shared(MakeTemplate(type))});
        manager->SetPassengerSet(Engine::Asset<PassengerSpawnSet>(set));
        Step(); // the buttons start, hidden
    }

    // A passenger template of the character with its two sounds, kept inactive among the templates.
    Engine::GameObject* MakeTemplate(PassengerType type) {
        Passenger* passenger = MakePassenger(Engine::EnumName(type));
        passenger->SetPassengerType(type);
        passenger->GetGameObject()->AddComponent<PelkAudio::AudioSet>();
        for (const char* sound : {Passenger::SoundPickup, Passenger::SoundPlace}) {
            Engine::GameObject* element = Engine::GameObject::Create(sound);
            element->GetTransform()->SetParent(passenger->GetTransform(), false);
            element->AddComponent<PelkAudio::AudioSetElement>()->SetAudioClip(
                Engine::AudioClip::Create("pop", std::vector<float>(48000, 0.1f), 1, 48000));
        }
        passenger->GetTransform()->SetParent(templates->GetTransform(), false);
        return passenger->GetGameObject();
    }

    // The plane (current, held still) at (4, 3) with a seat per local position, numbered in that order.
    PlaneController* MakeSeatedPlane(const std::vector<Engine::Vector3>& seats) {
        Engine::GameObject* object = Engine::GameObject::Create("Plane");
        object->GetTransform()->SetPosition({4, 3, 0});
        plane = object->AddComponent<HeldPlane>();
        int number = 0;
        for (const Engine::Vector3& local : seats) {
            Engine::GameObject* seat = Engine::GameObject::Create("Seat #" + std::to_string(number));
            seat->GetTransform()->SetParent(object->GetTransform(), false);
            seat->GetTransform()->SetLocalPosition(local);
            seat->AddComponent<PassengerSeat>()->SetSeatNumber(number++);
        }
        return plane;
    }
    PassengerSeat* Seat(size_t index) { return plane->Seats().at(index).Get(); }

    // The scene waits for take-off and the passengers are on their buttons, with their ground sets.
    void Board() {
        scene->SetState(FlyingSceneState::AwaitingTakeOff);
        manager->SpawnPassengers();
        ASSERT_GE(StepUntil([&] {
                      for (Passenger* passenger : manager->Passengers())
                          if (!passenger->MuxGround()) return false;
                      return manager->Passengers().size() == buttons.size();
                  }),
                  0);
    }
    Passenger* PassengerOf(PassengerType type) {
        for (Passenger* passenger : manager->Passengers())
            if (passenger->PassengerType() == type) return passenger;
        return nullptr;
    }
    PassengerButton* ButtonOf(PassengerType type) {
        for (PassengerButton* button : buttons)
            if (button->PassengerType() == type) return button;
        return nullptr;
    }

    // The screen pixel of a world point (depth aside).
    static Engine::Vector2 Pixel(const Engine::Vector2& world) { return {100 + 10 * world.x, 50 + 10 * (world.y - 2)}; }
    // The middle of the passenger's touch box.
    static Engine::Vector2 Middle(Passenger* passenger) {
        const Engine::Vector3 c = passenger->Bounds().center;
        return {c.x, c.y};
    }
    // A finger down on the passenger and up again in the next frame.
    void Tap(Passenger* passenger) {
        const Engine::Vector2 at = Pixel(Middle(passenger));
        Support::PlayTouches(Host(), {{0, 0, "began", at.x, at.y}, {1, 0, "ended", at.x, at.y}});
        Step(3);
    }
    // A finger down on the passenger, moved to the world point over `frames` frames, held there `hold` frames and
    // lifted there. (The script's first two frames play in one, so the moves start a frame later.)
    void Drag(Passenger* passenger, const Engine::Vector2& to, int frames, int hold) {
        const Engine::Vector2 from = Pixel(Middle(passenger));
        const Engine::Vector2 end = Pixel(to);
        std::vector<Support::TouchStep> steps = {{0, 0, "began", from.x, from.y}};
        for (int i = 1; i <= frames; ++i) {
            const Engine::Vector2 at = from + (end - from) * (static_cast<float>(i) / static_cast<float>(frames));
            steps.push_back({i + 1, 0, "moved", at.x, at.y});
        }
        steps.push_back({frames + hold + 2, 0, "ended", end.x, end.y});
        Support::PlayTouches(Host(), steps);
        Step(frames + hold + 3);
    }
};

} // namespace BoardingTest

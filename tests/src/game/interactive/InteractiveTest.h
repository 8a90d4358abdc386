#pragma once

#include "MapTest.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/interactive/IInteractiveObjectAction.h"
#include "src/game/interactive/InteractiveObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace InteractiveTest {

using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::PassengerReaction;
using Aerivo::Flying::PlaneController;
using Engine::GameObject;
using Engine::Vector3;

// A non-owning handle to an object that stands in for a loaded template.
inline Engine::Asset<GameObject> Shared(GameObject* object) {
    return Engine::Asset<GameObject>(std::shared_ptr<void>(), object);
}

// An action that writes its starts into the call trace as "<label>()" and "<label>(<plane>)"; with `fails` it
// throws after writing.
class ProbeAction : public Engine::Behaviour, public Aerivo::Interactive::IInteractiveObjectAction {
public:
    std::string label = "action";
    bool fails = false;

    void Execute() override { Run(label + "()"); }
    void Execute(PlaneController* planeController) override {
        Run(label + "(" + (planeController ? planeController->GetGameObject()->Name() : "none") + ")");
    }

private:
    void Run(std::string entry) {
        Support::CallTrace::Record(std::move(entry));
        if (fails) throw std::runtime_error(label + " failed");
    }
};

// The plane stands in for the flight's: it notes the passenger reactions it is asked for.
class ReactingPlane : public PlaneController {
public:
    std::vector<std::pair<PassengerReaction, bool>> reactions;
    void DoPassengerReaction(PassengerReaction reaction, bool force) override {
        reactions.emplace_back(reaction, force);
    }
};

// A flying scene in Flying and a plane far to the left: a kinematic body with its 1 x 1 main collider and a
// 1 x 1 wing collider 2 units ahead of it. Objects meet it at the origin through 2 x 2 triggers.
class InteractiveTest : public Support::MapTest {
public:
    FlyingSceneController* scene = nullptr;
    ReactingPlane* plane = nullptr;
    Engine::BoxCollider2D* body = nullptr;
    Engine::BoxCollider2D* wing = nullptr;

    void SetUp() override {
        MapTest::SetUp();
        scene = GameObject::Create("Flying Scene")->AddComponent<FlyingSceneController>();
        scene->SetState(FlyingSceneState::Flying);
        GameObject* planeObject = GameObject::Create("Plane");
        planeObject->GetTransform()->SetPosition({-20, 0, 0});
        planeObject->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        body = planeObject->AddComponent<Engine::BoxCollider2D>();
        plane = planeObject->AddComponent<ReactingPlane>();
        GameObject* wingObject = GameObject::Create("Wing");
        wingObject->GetTransform()->SetParent(planeObject->GetTransform(), false);
        wingObject->GetTransform()->SetLocalPosition({2, 0, 0});
        wing = wingObject->AddComponent<Engine::BoxCollider2D>();
        Step();
    }

    // An object at the origin with a 2 x 2 trigger.
    GameObject* MakeTriggerObject(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({2, 2});
        box->SetIsTrigger(true);
        return object;
    }
    template <class T = ProbeAction> T* AddAction(GameObject* object, std::string label) {
        T* action = object->AddComponent<T>();
        action->label = std::move(label);
        return action;
    }
    // Puts the plane at x and runs two frames, so that at least one physics step sees it there.
    void FlyTo(float x) {
        plane->GetTransform()->SetPosition({x, 0, 0});
        Step(2);
    }
    // Main collider inside the origin's trigger (the wing outside), only the wing inside, or neither; at -1 both
    // are inside.
    void BodyIn() { FlyTo(0); }
    void WingIn() { FlyTo(-2); }
    void Away() { FlyTo(-20); }
};

} // namespace InteractiveTest

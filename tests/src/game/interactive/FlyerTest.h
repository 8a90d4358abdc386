#pragma once

#include "EngineTest.h"

#include "src/game/flying/PlaneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace FlyerTest {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A plane that only the test moves: it neither starts on the runway nor flies, but measures its visible box
// every frame (a 1 x 1 square around its position).
class BoxPlane : public Aerivo::Flying::PlaneController {
protected:
    void Start() override {}
};

// The plane, far away and at rest, and small flyers with 1 x 1 bodies.
class FlyerTest : public Support::EngineTest {
public:
    BoxPlane* plane = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        GameObject* object = GameObject::Create("Plane");
        plane = object->AddComponent<BoxPlane>();
        GameObject* looks = GameObject::Create("Looks");
        looks->GetTransform()->SetParent(object->GetTransform(), false);
        looks->AddComponent<Engine::MeshFilter>()->SetSharedMesh(Engine::Mesh::Create(
            {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}}, {0, 1, 2, 0, 2, 3}));
        looks->AddComponent<Engine::MeshRenderer>();
        Place({-100, 0}, {});
        Step();
    }

    // The plane at the position with the velocity (its nose along it).
    void Place(Vector2 position, Vector2 velocity) {
        plane->Transform()->SetPosition({position.x, position.y, 0});
        plane->SetActualVelocity(velocity);
    }

    template <class T> T* MakeFlyer(const std::string& name, Vector2 at, float z = 0) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition({at.x, at.y, z});
        object->AddComponent<Engine::BoxCollider2D>();
        return object->AddComponent<T>();
    }
};

} // namespace FlyerTest

#pragma once

#include "InteractiveTest.h"
#include "MapTest.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/TravelSpawnConfig.h"
#include "src/game/flying/TravelSpawnController.h"
#include "src/game/interactive/SpawnTravelObjectDestroyLogic.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TravelSpawnedTest {

using Aerivo::Flying::PassengerReaction;
using Aerivo::Interactive::SpawnTravelObjectDestroyLogic;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A plane that stays where the test puts it and notes the passenger reactions it is asked for.
using ParkedPlane = InteractiveTest::ReactingPlane;

// A flight camera that stays where the test puts it.
class StillCamera : public Aerivo::Flying::CameraController {
protected:
    void LateUpdate() override {}
};

// A world without tiles: it neither streams nor shifts by itself.
class StillWorld : public Aerivo::Terrain::WorldController {
public:
    void UpdateTiles(bool) override {}

protected:
    void LateUpdate() override {}
};

// The flight at its smallest: a 200 x 100 pixel screen and a still orthographic flight camera at (0, 0, -10) that
// sees x -10..10 and y -5..5; a world with ground level 0; a parked plane at the origin; a travel spawner that never
// checks by itself (the test culls) and one entry to register objects under.
class TravelSpawnedTest : public Support::MapTest {
public:
    StillCamera* cameraController = nullptr;
    StillWorld* world = nullptr;
    ParkedPlane* plane = nullptr;
    Aerivo::Flying::TravelSpawnController* controller = nullptr;
    Aerivo::Flying::TravelSpawnConfig config;

    void SetUp() override {
        MapTest::SetUp();
        Engine::Screen::SetResolution(200, 100);
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        eye->AddComponent<Engine::Camera>()->SetOrthographic(true);
        cameraController = eye->AddComponent<StillCamera>();
        world = GameObject::Create("World")->AddComponent<StillWorld>();
        world->SetGroundLevel(0.0f);
        plane = GameObject::Create("Plane")->AddComponent<ParkedPlane>();
        controller = GameObject::Create("TravelSpawner")->AddComponent<Aerivo::Flying::TravelSpawnController>();
        controller->SetMinSpawnCheckInterval(1e9f);
        Step();
    }

    void PutPlane(float x, float y = 0.0f) { plane->GetTransform()->SetPosition({x, y, 0}); }

    // An object with the lifecycle component at (x, y), under a tile at the origin unless `underTile` is false.
    SpawnTravelObjectDestroyLogic* MakeLogic(const std::string& name, float x, float y = 0.0f, bool underTile = true) {
        GameObject* object = GameObject::Create(name);
        if (underTile) object->GetTransform()->SetParent(Tile(), false);
        object->GetTransform()->SetPosition({x, y, 0});
        return object->AddComponent<SpawnTravelObjectDestroyLogic>();
    }
    Engine::Transform* Tile() {
        if (!m_Tile) m_Tile = GameObject::Create("Tile")->GetTransform();
        return m_Tile;
    }
    // Puts the tile under a root "Scene", the top of its hierarchy.
    Engine::Transform* SceneAboveTile() {
        Engine::Transform* scene = GameObject::Create("Scene")->GetTransform();
        Tile()->SetParent(scene, false);
        return scene;
    }
    // What the travel spawner does with an object it placed: announce, then register.
    void Spawn(GameObject* object) {
        const auto spawnables = object->GetComponentsInChildren<Aerivo::Flying::ITravelSpawnable>();
        for (auto* spawnable : spawnables)
            spawnable->OnTravelSpawned(controller, &config);
        controller->RegisterSpawn(&config, object->GetTransform(), spawnables);
    }
    // A culling pass, then a frame so that the destroyed objects are gone.
    void Cull() {
        controller->RemoveDistantSpawns();
        Step();
    }

private:
    Engine::Transform* m_Tile = nullptr;
};

} // namespace TravelSpawnedTest

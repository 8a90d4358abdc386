#pragma once

#include "MapTest.h"

#include "src/game/flying/CameraController.h"
#include "src/game/flying/ITravelSpawnable.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/TravelSpawnConfig.h"
#include "src/game/flying/TravelSpawnConfigInstance.h"
#include "src/game/flying/TravelSpawnController.h"
#include "src/game/flying/TravelSpawnFilter.h"
#include "src/game/flying/TravelSpawnSet.h"
#include "src/game/flying/TravelSpawnSetInstance.h"
#include "src/game/terrain/WorldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TravelSpawnTest {

using namespace Aerivo::Flying;
using Aerivo::Terrain::BiomeFlag;
using Aerivo::Terrain::BiomeType;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A world without tiles whose ground is at 0 and whose biome the test sets.
class StandInWorld : public Aerivo::Terrain::WorldController {
public:
    BiomeType biome = BiomeType::Forest;
    BiomeType GetBiomeAt(float) override { return biome; }
    void UpdateTiles(bool) override {}

protected:
    void LateUpdate() override {}
};

// A plane whose steering touch the test holds or lets go; it stays where the test puts it (no flight step).
class SteeredPlane : public PlaneController {
public:
    bool inUse = true;
    bool IsInUse() override { return inUse; }

protected:
    void Update() override {}
};

// A component of spawned objects: m_Cull 0 gives no predicate, 1 one that never allows culling, 2 one that always
// does; with m_MakeCompanion it registers a companion object under its own entry when it is spawned. Every
// OnTravelSpawned is written to Calls() as "<object name>".
class TestSpawnable : public Engine::Behaviour, public ITravelSpawnable {
public:
    int m_Cull = 0;
    bool m_MakeCompanion = false;

    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void OnTravelSpawned(TravelSpawnController* controller, TravelSpawnConfig* config) override {
        Calls().push_back(GetGameObject()->Name());
        if (m_MakeCompanion) {
            GameObject* companion = GameObject::Create("Companion");
            companion->GetTransform()->SetPosition(GetTransform()->Position() + Vector3(0, 1, 0));
            controller->RegisterSpawn(config, companion->GetTransform(), static_cast<ITravelSpawnable*>(nullptr));
        }
    }
    std::function<bool(float)> CanBeDistanceCulled() override {
        if (m_Cull == 1) return [](float) { return false; };
        if (m_Cull == 2) return [](float) { return true; };
        return {};
    }
};

// A non-owning handle to a scene object standing in for a loaded template.
inline Engine::Asset<GameObject> Shared(GameObject* object) {
    return Engine::Asset<GameObject>(std::shared_ptr<void>(), object);
}

// The flying scene at its smallest: a 200 x 100 pixel screen and an orthographic flight camera at (0, 0, -10) that
// sees x -10..10 and y -5..5 at depth 0; a world with ground level 0 in the forest; a flying, steered plane at the
// origin facing +x; a travel spawner with an empty root set "Root".
class TravelSpawnTest : public Support::MapTest {
public:
    StandInWorld* world = nullptr;
    SteeredPlane* plane = nullptr;
    CameraController* cameraController = nullptr;
    TravelSpawnController* controller = nullptr;
    std::shared_ptr<TravelSpawnSet> root;

    void SetUp() override {
        MapTest::SetUp();
        TestSpawnable::Calls().clear();
        Engine::Screen::SetResolution(200, 100);
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<Engine::Camera>()->SetOrthographic(true);
        cameraController = cameraObject->AddComponent<CameraController>();
        world = GameObject::Create("World")->AddComponent<StandInWorld>();
        world->SetGroundLevel(0.0f);
        plane = GameObject::Create("Plane")->AddComponent<SteeredPlane>();
        plane->SetIsFlying(true);
        root = MakeSet("Root");
        controller = GameObject::Create("TravelSpawner")->AddComponent<TravelSpawnController>();
        controller->SetTravelSpawnSet(root);
    }

    static std::shared_ptr<TravelSpawnSet> MakeSet(const std::string& name) {
        auto set = std::make_shared<TravelSpawnSet>();
        set->SetName(name);
        return set;
    }
    // A template far out of the way (it is never registered), with a TestSpawnable when asked.
    static GameObject* MakeTemplate(const std::string& name, bool spawnable = false) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition({5000, 5000, 0});
        if (spawnable) object->AddComponent<TestSpawnable>();
        return object;
    }
    // An entry of a new template of that name and weight.
    static TravelSpawnConfig Entry(const std::string& name, int weight = 100) {
        TravelSpawnConfig config;
        config.m_Prefab = Shared(MakeTemplate(name));
        config.m_RandomWeight = weight;
        return config;
    }
    static TravelSpawnConfig SubsetEntry(std::vector<std::shared_ptr<TravelSpawnSet>> subsets, int min = 0,
                                         int max = 0) {
        TravelSpawnConfig config;
        config.m_Subsets = std::move(subsets);
        config.m_MinRepeatCount = min;
        config.m_MaxRepeatCount = max;
        return config;
    }

    TravelSpawnFilter Filter() { return TravelSpawnFilter(plane, controller->SpawnedItems()); }

    // A seed of the shared generator whose next draw in [1, total] is `draw`.
    static int SeedDrawing(int draw, int total) {
        for (int seed = 1; seed < 1000000; ++seed) {
            Engine::Random::InitState(seed);
            Engine::RandomGenerator generator;
            generator.SetState(Engine::Random::GetState());
            if (generator.Range(1, total + 1) == draw) {
                Engine::Random::InitState(seed);
                return seed;
            }
        }
        return 0;
    }

    // The names of the registered objects, copies by their template's name.
    std::vector<std::string> SpawnedNames() const {
        std::vector<std::string> names;
        for (const auto& item : *controller->SpawnedItems()) {
            std::string name = item.Transform ? item.Transform->GetGameObject()->Name() : "gone";
            const size_t clone = name.find("(Clone)");
            if (clone != std::string::npos) name.erase(clone);
            names.push_back(name);
        }
        return names;
    }
};

} // namespace TravelSpawnTest

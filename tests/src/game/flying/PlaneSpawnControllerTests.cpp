/*
 * Asks a plane spawner for planes by type and checks which plane ends up as its child, where it is
 * and in what state. The fixture writes three templates and a resource map, builds a four-entry
 * spawn set over them and hands the set to the spawner. A template held directly is there when the
 * call returns, while one held by reference arrives some frames later, so tests that involve a
 * load call Settle before they judge the result. The spawner keeps its last request and last plane
 * between calls, so the order of requests within a test matters.
 */
#include "MapTest.h"

#include "src/core/resources/ResourceReference.h"
#include "src/game/IStory.h"
#include "src/game/flying/PlaneController.h"
#include "src/game/flying/PlaneSpawnController.h"
#include "src/game/flying/PlaneSpawnSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/EnumName.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Aerivo::PlaneType;
using Aerivo::Flying::PlaneController;
using Aerivo::Flying::PlaneControllerState;
using Aerivo::Flying::PlaneSpawnConfig;
using Aerivo::Flying::PlaneSpawnController;
using Aerivo::Flying::PlaneSpawnSet;
using Engine::GameObject;
using Engine::Vector3;

// The cargo and kite ids appear both in the resource map and in the set's references, and the two
// must agree for a load to find its template. The tiny jet's id is loaded straight from the asset
// database and has no map entry.
constexpr const char* TinyJetGuid = "0000000000000000000000000000e001";
constexpr const char* CargoGuid = "0000000000000000000000000000e002";
constexpr const char* KiteGuid = "0000000000000000000000000000e003";

// The test sets the plane by hand before passing the story to OnPlaneDidChange, and there is no
// passenger list.
class Story : public Aerivo::IStory {
public:
    PlaneType plane = PlaneType::Unknown;
    PlaneType Plane() const override { return plane; }
    Aerivo::PassengerList Passengers() const override { return std::nullopt; }
};

// A spawner at (1, 2, 4) with a set of: the tiny jet held directly, the cargo plane by reference (loaded
// asynchronously), the banana by reference to a kite that is no plane, and a rocket with neither.
class PlaneSpawnTest : public Support::MapTest {
public:
    void SetUp() override {
        MapTest::SetUp();
        // The templates are written before the loads and references further down ask for them by
        // GUID.
        Write("TinyJet.template", PlaneTemplate(TinyJetGuid, "TinyJet", "TinyJet"));
        Write("Resources/Cargo.template", PlaneTemplate(CargoGuid, "Cargo", "Cargo"));
        Write("Resources/Kite.template", std::string(R"({"guid": ")") + KiteGuid + R"(", "root": {"name": "Kite"}})");
        WriteSettings("Resources/ResourceMap.settings", "0000000000000000000000000000e010",
                      "PelkCore.Resources.ResourceMap",
                      std::string(R"("m_Values": [{"AssetPath": "Assets/Resources/Cargo.template", "Guid": ")") +
                          CargoGuid + R"(", "ResourcePath": "Cargo"}, {"AssetPath": "Assets/Resources/Kite.template",
                          "Guid": ")" +
                          KiteGuid + R"(", "ResourcePath": "Kite"}])");

        set = std::make_shared<PlaneSpawnSet>();
        PlaneSpawnConfig tinyJet;
        tinyJet.m_PlaneType = PlaneType::TinyJet;
        tinyJet.m_Prefab = Engine::AssetDatabase::LoadAsset<GameObject>(TinyJetGuid);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with a spawner that is still null.
        ASSERT_TRUE(tinyJet.m_Prefab);
        PlaneSpawnConfig rocket;
        // Neither m_Prefab nor m_Resource is set, so the type is listed in the set but gives the
        // spawner nothing to make.
        rocket.m_PlaneType = PlaneType::Rocket;
        set->m_Planes = {tinyJet, ByReference(PlaneType::Cargo, CargoGuid), ByReference(PlaneType::Banana, KiteGuid),
                         rocket};

        GameObject* object = GameObject::Create("Spawner");
        object->GetTransform()->SetPosition({1, 2, 4});
        spawner = object->AddComponent<PlaneSpawnController>();
        spawner->SetPlaneSpawnSet(Engine::Asset<PlaneSpawnSet>(set, set.get()));
    }
    // The name and the plane type are separate arguments because the type has to match an enum
    // name, while the name is only what the object is called.
    static std::string PlaneTemplate(const std::string& guid, const std::string& name, const std::string& type) {
        return R"({"guid": ")" + guid + R"(", "root": {"name": ")" + name +
               R"(", "components": [{"type": "Aerivo.Flying.PlaneController", "fields": {"m_PlaneType": ")" + type +
               R"("}}]}})";
    }
    // Leaves m_Prefab unset, so the spawner has to go through the reference and its load.
    static PlaneSpawnConfig ByReference(PlaneType type, const std::string& guid) {
        PlaneSpawnConfig config;
        config.m_PlaneType = type;
        config.m_Resource = std::make_shared<PelkCore::Resources::ResourceReference>();
        config.m_Resource->SetGuid(guid);
        return config;
    }
    // Steps until the spawner has no load running.
    void Settle() {
        // The cap of 50 steps turns a load that never finishes into a failed assertion below
        // instead of a hang.
        for (int i = 0; i < 50 && spawner->RunningRoutineCount() > 0; ++i)
            Step();
        ASSERT_EQ(spawner->RunningRoutineCount(), 0u);
        // One more frame after the last load, so that objects destroyed by it are gone before a
        // test counts or looks them up.
        Step();
    }
    // Collects the children rather than asking SpawnedPlane, so a leftover or second plane shows
    // up as an extra name.
    std::vector<std::string> Planes() const {
        std::vector<std::string> names;
        for (PlaneController* plane : spawner->GetComponentsInChildren<PlaneController>(true))
            names.push_back(Engine::EnumName(plane->PlaneType()));
        return names;
    }

    // Held by the fixture as well, so the set lasts for the whole test.
    std::shared_ptr<PlaneSpawnSet> set;
    PlaneSpawnController* spawner = nullptr;
};

TEST_F(PlaneSpawnTest, TheFirstPlaneStandsOnTheGroundWhereTheHangarSaidAndBecomesTheCurrentPlane) {
    EXPECT_EQ(PlaneSpawnController::Current(), spawner);
    // Only x and y are given. From the spawner at (1, 2, 4) the offset is (5 - 1, 3 - 2, 0) = (4,
    // 1, 0), which leaves the plane at world z 4.
    spawner->SetSpawnPosition({5, 3});
    EXPECT_EQ(spawner->LastSpawnOffset(), Vector3(4, 1, 0)) << "at the spawner's own depth, in its space";
    Story story;
    story.plane = PlaneType::TinyJet;
    spawner->OnPlaneDidChange(&story);
    PlaneController* plane = spawner->SpawnedPlane();
    ASSERT_NE(plane, nullptr) << "a template held directly spawns at once";
    EXPECT_EQ(plane->PlaneType(), PlaneType::TinyJet);
    EXPECT_EQ(plane->Transform()->Parent(), spawner->Transform());
    EXPECT_FLOAT_EQ(plane->Transform()->Position().x, 5);
    EXPECT_FLOAT_EQ(plane->Transform()->Position().z, 4);
    // The hangar's y of 3 is not taken as a height: the first plane is set on the ground.
    EXPECT_FLOAT_EQ(plane->Altitude(), 0);
    Step();
    EXPECT_EQ(PlaneController::Current(), plane);
    EXPECT_EQ(plane->State(), PlaneControllerState::Stopped);
    EXPECT_FALSE(spawner->WasLastSpawnFlipped());
}

TEST_F(PlaneSpawnTest, ANewModelTakesTheOldOnesPlacePitchAndRollAndTheSameModelStays) {
    spawner->SpawnIfNecessary(PlaneType::TinyJet);
    Step();
    // A Ref turns false once its object is destroyed, which lets the test watch the old plane go
    // without holding a dangling pointer.
    Engine::Ref<PlaneController> old = spawner->SpawnedPlane();
    // The three values differ so that each can be traced: x 7 and z 0.5 must reach the new plane,
    // while y 3 must not, because the new one starts on the ground.
    old->Transform()->SetLocalPosition({7, 3, 0.5f});
    old->Transform()->SetLocalEulerAngles({0, 0, 20});
    old->SetRollStatus(true);

    spawner->SpawnIfNecessary(PlaneType::TinyJet);
    EXPECT_EQ(spawner->SpawnedPlane(), old.Get()) << "the plane already there is kept";
    Step();
    EXPECT_EQ(Planes(), std::vector<std::string>{"TinyJet"}) << "and no second one made";

    spawner->SpawnIfNecessary(PlaneType::Cargo);
    EXPECT_EQ(spawner->SpawnedPlane(), nullptr) << "the cargo plane is loading";
    // The old plane can still be read here, since its removal only shows after the steps in
    // Settle. The spawner has already noted its altitude and roll, which the cargo plane needs
    // when its load ends.
    EXPECT_FLOAT_EQ(spawner->LastSpawnAltitude(), old->Altitude());
    EXPECT_TRUE(spawner->WasLastSpawnFlipped());
    Settle();
    EXPECT_FALSE(old) << "the old model is gone";
    PlaneController* plane = spawner->SpawnedPlane();
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->PlaneType(), PlaneType::Cargo);
    const Vector3 local = plane->Transform()->LocalPosition();
    EXPECT_FLOAT_EQ(local.x, 7);
    EXPECT_FLOAT_EQ(local.z, 0.5f);
    EXPECT_NEAR(plane->Transform()->LocalEulerAngles().z, 20, 1e-3f);
    EXPECT_TRUE(plane->RollStatus());
    EXPECT_EQ(plane->State(), PlaneControllerState::Stopped);
    EXPECT_FLOAT_EQ(plane->Altitude(), 0) << "on the ground";
    EXPECT_EQ(Planes(), std::vector<std::string>{"Cargo"});
}

TEST_F(PlaneSpawnTest, ChangingTheTypeDuringALoadSpawnsOnlyTheLastAndUnknownOrNoTemplateRemovesThePlane) {
    struct Case {
        const char* name;
        PlaneType second;
        std::vector<std::string> planes;
    };
    // TinyJet replaces the pending cargo plane at once. The other three leave nothing: Unknown
    // asks for no plane, Rocket has an entry without a template, and Corn has no entry.
    for (const Case& c :
         {Case{"a held template", PlaneType::TinyJet, {"TinyJet"}}, Case{"unknown", PlaneType::Unknown, {}},
          Case{"an entry with nothing", PlaneType::Rocket, {}}, Case{"a type the set lacks", PlaneType::Corn, {}}}) {
        SCOPED_TRACE(c.name);
        // The cargo load is still running when the second type is asked for, so a late cargo plane
        // would show up in Planes as an extra name.
        spawner->SpawnIfNecessary(PlaneType::Cargo);
        spawner->SpawnIfNecessary(c.second);
        Settle();
        EXPECT_EQ(Planes(), c.planes);

        // With a plane standing, the same types remove it.
        spawner->SpawnIfNecessary(PlaneType::Cargo);
        // Here the load is allowed to finish, so the next request meets a standing plane instead
        // of a pending one.
        Settle();
        ASSERT_EQ(Planes(), std::vector<std::string>{"Cargo"});
        spawner->SpawnIfNecessary(c.second);
        Settle();
        EXPECT_EQ(Planes(), c.planes);
        // Clears the spawner so that the next case does not start with this one's plane.
        spawner->SpawnIfNecessary(PlaneType::Unknown);
        Step();
    }
}

TEST_F(PlaneSpawnTest, ATemplateWithoutAPlaneIsLoggedAndDiscarded) {
    // Banana's reference loads without trouble, but the kite it leads to has no PlaneController,
    // so the failure comes after the load and not from it.
    spawner->SpawnIfNecessary(PlaneType::Banana);
    Settle();
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Kite is not a plane!"), 1u);
    EXPECT_EQ(spawner->SpawnedPlane(), nullptr);
    EXPECT_EQ(GameObject::Find("Kite(Clone)"), nullptr) << "the instance is destroyed";
}

} // namespace

#include "InteractiveTest.h"

#include "src/audio/AudioSet.h"
#include "src/game/interactive/BounceHazard.h"
#include "src/game/interactive/WaterBalloon.h"
#include "src/mesh/MeshAnimator.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

// The game's hazards, placed at the origin and met by the plane.
class HazardContentTest : public InteractiveTest::InteractiveTest {
public:
    void SetUp() override {
        InteractiveTest::InteractiveTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
    }
    GameObject* Place(const std::string& name) {
        const Engine::Asset<GameObject> prefab =
            Engine::AssetDatabase::LoadAssetAtPath<GameObject>("Assets/Aerivo/_Resources_/Interactive/" + name);
        EXPECT_TRUE(prefab) << name;
        if (!prefab) return nullptr;
        GameObject* object = Engine::Object::Instantiate(prefab.get());
        object->GetTransform()->SetPosition({0, 0, 0});
        Step();
        return object;
    }
};

TEST_F(HazardContentTest, TheRockFallsSpinningAndBouncesOffThePlaneWithItsSound) {
    GameObject* rock = Place("Rock.template");
    ASSERT_NE(rock, nullptr);
    auto* hazard = rock->GetComponent<BounceHazard>();
    ASSERT_NE(hazard, nullptr);
    EXPECT_EQ(hazard->Rigidbody()->Velocity(), Engine::Vector2(0, -5));
    EXPECT_GE(hazard->Rigidbody()->AngularVelocity(), 20);
    EXPECT_TRUE(rock->GetComponentInChildren<PelkMesh::MeshAnimator>()->IsPlaying());
    ASSERT_NE(hazard->Audio(), nullptr);
    EXPECT_NE(hazard->Audio()->CollectionByName("Bounce"), nullptr);

    plane->SetActualVelocity({10, 0});
    const Vector3 at = rock->GetTransform()->Position();
    plane->GetTransform()->SetPosition({at.x - 0.6f, at.y, 0});
    Step(2);
    EXPECT_TRUE(hazard->HasContactedPlane());
    EXPECT_GT(hazard->Rigidbody()->Velocity().x, 10) << "knocked ahead of the plane";
    EXPECT_NE(hazard->Bounce(), nullptr);
    EXPECT_TRUE(hazard->Audio()->IsPlaying("Bounce"));
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

TEST_F(HazardContentTest, TheWaterBalloonStopsWhereItTouches) {
    GameObject* balloon = Place("WaterBalloon.template");
    ASSERT_NE(balloon, nullptr);
    auto* hazard = balloon->GetComponent<WaterBalloon>();
    ASSERT_NE(hazard, nullptr);
    const Vector3 at = balloon->GetTransform()->Position();
    EXPECT_LT(at.y, 0) << "falling";
    plane->GetTransform()->SetPosition({at.x - 0.6f, at.y, 0});
    Step(2);
    EXPECT_FALSE(hazard->Enabled());
    const Vector3 frozen = balloon->GetTransform()->Position();
    Away();
    Step(30);
    EXPECT_EQ(balloon->GetTransform()->Position(), frozen);
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace

#include "InteractiveTest.h"

#include "src/audio/AudioSet.h"
#include "src/game/interactive/BounceHazard.h"
#include "src/game/interactive/InteractiveObjectCollidableAction.h"
#include "src/game/interactive/InteractiveObjectRotateOnCollision.h"
#include "src/game/interactive/WaterBalloon.h"
#include "src/mesh/MeshAnimator.h"
#include "src/mesh/MeshAnimatorMultiplexer.h"
#include "src/utils/BounceScaleBehaviour.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/LogType.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using namespace InteractiveTest;
using namespace Aerivo::Interactive;

// The game's props and hazards, placed at the origin and met by the plane.
class PropContentTest : public InteractiveTest::InteractiveTest {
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

TEST_F(PropContentTest, TheRockFallsSpinningAndBouncesOffThePlaneWithItsSound) {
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

TEST_F(PropContentTest, TheWaterBalloonStopsWhereItTouches) {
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

TEST_F(PropContentTest, TheBallIsPushedAwaySpinsUpAndWhirrsLouderAsItSpins) {
    GameObject* ball = Place("Ball.template");
    ASSERT_NE(ball, nullptr);
    auto* multiplexer = ball->GetComponent<PelkMesh::MeshAnimatorMultiplexer>();
    auto* spinner = ball->GetComponent<InteractiveObjectRotateOnCollision>();
    auto* whirr = ball->GetComponent<Engine::AudioSource>();
    ASSERT_TRUE(multiplexer && spinner && whirr);
    EXPECT_EQ(multiplexer->GetKey(multiplexer->Animator()).value_or(""), "Idle");
    EXPECT_EQ(whirr->Volume(), 0) << "silent at rest";

    plane->SetActualVelocity({20, 0});
    plane->GetTransform()->SetPosition({0, 0.8f, 0});
    Step(2);
    auto* collidable = ball->GetComponent<InteractiveObjectCollidableAction>();
    EXPECT_LT(collidable->Velocity().y, 0) << "pushed down, away from the plane above";
    EXPECT_LT(spinner->CurrentRotationSpeed(), -20) << "turned clockwise";
    Step();
    EXPECT_EQ(multiplexer->GetKey(multiplexer->Animator()).value_or(""), "In");
    EXPECT_GT(whirr->Volume(), 0);
    Step(30);
    EXPECT_EQ(multiplexer->GetKey(multiplexer->Animator()).value_or(""), "Loop");
    EXPECT_EQ(CountLogs(Engine::LogType::Error), 0u);
}

} // namespace

#include "EngineTest.h"

#include "src/game/flying/trails/BasicTrail.h"
#include "src/game/flying/trails/ExhaustTrail.h"
#include "src/game/flying/trails/FlightTrailRenderer.h"
#include "src/game/flying/trails/PaintTrail.h"
#include "src/utils/GameObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace {

using namespace Aerivo::Flying::Trails;

class TrailContentTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::AssetDatabase::SetRoot(Engine::AssetStore::DefaultRoot());
        Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    }
    static Engine::Asset<Engine::GameObject> Load(const std::string& path) {
        return Engine::AssetDatabase::LoadAssetAtPath<Engine::GameObject>("Assets/Aerivo/_Resources_/Trails/" + path);
    }
};

// Each shipped trail, pooled as the plane pools its default trails, flies a little, is let go and comes back.
TEST_F(TrailContentTest, TheTrailTemplatesFlyDetachAndReturnToTheirPools) {
    Engine::Transform* carrier = Engine::GameObject::Create("Carrier")->GetTransform();
    Engine::Transform* parent = Engine::GameObject::Create("Pools")->GetTransform();
    for (const char* path : {"Exhaust.template", "Paint.template", "Basic.template"}) {
        SCOPED_TRACE(path);
        const Engine::Asset<Engine::GameObject> prefab = Load(path);
        ASSERT_TRUE(prefab);
        PelkUtils::GameObjectPool* pool = PelkUtils::GameObjectPool::Create(prefab.get(), 2, parent);
        IPlaneTrail* trail = pool->Spawn({0, 0, 0})->GetComponent<IPlaneTrail>();
        ASSERT_NE(trail, nullptr);
        EXPECT_TRUE(trail->Config().IsActiveWhenThrottleOn);
        trail->Initialize(carrier);
        for (int i = 0; i < 20; ++i) {
            carrier->SetPosition(carrier->Position() + Engine::Vector3(0.3f, 0.05f, 0));
            StepWithDelta(0.05);
        }
        if (auto* ribbon = trail->Transform()->GetComponent<FlightTrailRenderer>()) {
            ASSERT_NE(ribbon->Points(), nullptr);
            EXPECT_GT(ribbon->Points()->Count(), 10);
        }
        trail->Detach(parent);
        for (int i = 0; i < 100 && trail->IsActive(); ++i)
            StepWithDelta(0.1);
        EXPECT_FALSE(trail->IsActive());
        EXPECT_EQ(trail->Transform()->Parent(), pool->InactivePool());
    }
    auto* paint = Load("Paint.template")->GetComponent<PaintTrail>();
    EXPECT_EQ(paint->Config().Priorty(), 1);
    EXPECT_EQ(CountLogs(Engine::LogType::Error) + CountLogs(Engine::LogType::Exception), 0u);
}

TEST_F(TrailContentTest, ThePaintTrailSplotchesAreItsAuthoredParticles) {
    Engine::GameObject* live = Engine::Object::Instantiate(Load("Paint.template").get());
    auto* paint = live->GetComponent<PaintTrail>();
    ASSERT_NE(paint->SplotchParticles(), nullptr);
    EXPECT_EQ(paint->SplotchParticles()->GetGameObject()->Name(), "Splotches");
    PaintTrail::SetColour(Engine::Color(0.2f, 0.8f, 0.3f, 1));
    paint->Initialize(Engine::GameObject::Create("Carrier")->GetTransform());
    EXPECT_TRUE(paint->SplotchParticles()->IsPlaying());
    EXPECT_EQ(paint->Trail()->Strips()[0].Colour().Color(), Engine::Color(0.2f, 0.8f, 0.3f, 1));
}

} // namespace

/*
 * Checks which scene states let the hangar open and what leaving it does, and how the plane
 * spawner registers itself and converts spawn positions. The fixture builds a bare scene
 * controller and records the target of each state change, so a test can tell a real transition
 * from a repeated request. The record has to be cleared after a case puts the scene into its
 * starting state, since that call may add an entry of its own.
 */
#include "EngineTest.h"

#include "src/game/flying/FlyingSceneController.h"
#include "src/game/flying/PlaneSpawnController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <vector>

namespace {

using Aerivo::Flying::FlyingSceneController;
using Aerivo::Flying::FlyingSceneState;
using Aerivo::Flying::PlaneSpawnController;

class FlyingSceneHangarTest : public Support::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        m_Scene = Engine::GameObject::Create("Scene")->AddComponent<FlyingSceneController>();
        m_Scene->OnSceneStateDidChange().Add(
            [this](FlyingSceneState, FlyingSceneState to) { m_Changes.push_back(to); });
    }
    FlyingSceneController* m_Scene = nullptr;
    std::vector<FlyingSceneState> m_Changes;
};

TEST_F(FlyingSceneHangarTest, TheHangarOpensFromTheGroundAndThePhotosOnlyAndAnyStateLeavesIt) {
    struct Case {
        FlyingSceneState from;
        bool enters;
    } cases[] = {
        {FlyingSceneState::Unknown, true},         {FlyingSceneState::InHangar, true},
        {FlyingSceneState::PreparingToLoad, true}, {FlyingSceneState::AwaitingTakeOff, true},
        {FlyingSceneState::Flying, false},         {FlyingSceneState::PlaneExitingPreMoments, false},
        {FlyingSceneState::ShowingMoments, true},
    };
    for (const Case& c : cases) {
        m_Scene->SetState(c.from);
        m_Changes.clear();
        EXPECT_EQ(m_Scene->EnterHangar(), c.enters) << static_cast<int>(c.from);
        EXPECT_EQ(m_Scene->State(), c.enters ? FlyingSceneState::InHangar : c.from);
        // An entry from the hangar itself raises nothing.
        EXPECT_EQ(m_Changes.size(), c.enters && c.from != FlyingSceneState::InHangar ? 1u : 0u);

        // Leaving is tried from the case's own state again, because the first half may have moved
        // the scene into the hangar.
        m_Scene->SetState(c.from);
        m_Changes.clear();
        EXPECT_TRUE(m_Scene->LeavingHangar());
        EXPECT_EQ(m_Scene->State(), FlyingSceneState::PreparingToLoad);
        EXPECT_EQ(m_Changes.size(), c.from == FlyingSceneState::PreparingToLoad ? 0u : 1u);
    }
}

TEST_F(FlyingSceneHangarTest, TheSpawnerIsCurrentWhileEnabledAndTakesSpawnPositionsInItsOwnSpace) {
    Engine::GameObject* object = Engine::GameObject::Create("Spawner");
    object->GetTransform()->SetPosition({10, -2, 4});
    object->GetTransform()->SetLocalScale({2, 2, 2});
    PlaneSpawnController* spawner = object->AddComponent<PlaneSpawnController>();
    EXPECT_EQ(PlaneSpawnController::Current(), spawner);
    // World to local: x is (14 - 10) / 2 = 2 and y is (0 + 2) / 2 = 1. The position has two
    // components and carries no depth, so z stays 0 instead of becoming (0 - 4) / 2 = -2.
    spawner->SetSpawnPosition({14, 0});
    EXPECT_EQ(spawner->LastSpawnOffset(), Engine::Vector3(2, 1, 0)) << "at the spawner's own depth";
    object->SetActive(false);
    EXPECT_EQ(PlaneSpawnController::Current(), nullptr);
}

} // namespace

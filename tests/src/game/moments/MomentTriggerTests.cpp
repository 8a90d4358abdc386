/*
 * Checks when a moment trigger complains and when the moment manager can be looked up. Each test
 * builds its own small scene, and the lookup tests turn on whether a manager was already found
 * before quitting.
 */
#include "EngineTest.h"

#include "src/game/moments/MomentInfo.h"
#include "src/game/moments/MomentManager.h"
#include "src/game/moments/MomentTrigger.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <memory>

namespace {

using Aerivo::Moments::MomentManager;
using Aerivo::Moments::MomentTrigger;

class MomentTriggerTest : public Support::EngineTest {};

TEST_F(MomentTriggerTest, ATriggerWithoutItsKindOnlyReportsItselfBroken) {
    Engine::GameObject::Create("Moments")->AddComponent<MomentManager>();
    auto trigger = Engine::GameObject::Create("Meteor")->AddComponent<MomentTrigger>();
    trigger->SaveMoment();
    ASSERT_EQ(Logs().size(), 1u);
    EXPECT_EQ(Logs()[0].message, "Broken: Meteor");
    ClearLogs();
    // An empty kind is enough to stop the report. The log was cleared first, so the check below
    // covers this second save alone.
    trigger->SetMomentInfo(std::make_shared<Aerivo::Moments::MomentInfo>());
    trigger->SaveMoment();
    EXPECT_TRUE(Logs().empty());
}

TEST_F(MomentTriggerTest, TheManagerIsFoundInTheSceneNeverMade) {
    EXPECT_EQ(MomentManager::Instance(), nullptr);
    auto manager = Engine::GameObject::Create("Moments")->AddComponent<MomentManager>();
    // The earlier null result is not remembered, so a manager created later is still found.
    EXPECT_EQ(MomentManager::Instance(), manager);
    Engine::Application::Quit();
    Step();
    EXPECT_EQ(MomentManager::State(), MomentManager::MomentManagerState::Quit);
    EXPECT_EQ(MomentManager::Instance(), manager) << "what is remembered stays";
}

TEST_F(MomentTriggerTest, AfterQuitTheManagerIsNotSearchedFor) {
    // Nothing has been looked up before this point, so there is no remembered manager to return,
    // unlike in the test above.
    MomentManager::SetState(MomentManager::MomentManagerState::Quit);
    Engine::GameObject::Create("Moments")->AddComponent<MomentManager>();
    EXPECT_EQ(MomentManager::Instance(), nullptr);
}

} // namespace

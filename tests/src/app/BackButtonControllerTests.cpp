#include "EngineTest.h"

#include "src/app/BackButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/native/NativePlugins.h"

namespace {

using PelkApp::BackButtonController;

class BackButtonTest : public Support::EngineTest {};

TEST_F(BackButtonTest, OneControllerForTheRunAndNoneOnceQuitting) {
    BackButtonController* controller = BackButtonController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(BackButtonController::Instance(), controller);
    EXPECT_EQ(controller->GetGameObject()->Name(), "BackButtonController");
    EXPECT_EQ(controller->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_FALSE(controller->ShouldEnable());
    Host().Shutdown();
    EXPECT_EQ(BackButtonController::Instance(), controller);
    Engine::Object::DestroyImmediate(controller->GetGameObject());
    EXPECT_EQ(BackButtonController::Instance(), nullptr);
}

TEST_F(BackButtonTest, MovingToTheBackgroundAsksTheActivity) {
    BackButtonController::MoveAppToBackground();
    EXPECT_EQ(Engine::NativePlugins::Get().CountCalls(Engine::NativePlugins::ActivityClass, "moveTaskToBack"), 1u);
}

} // namespace

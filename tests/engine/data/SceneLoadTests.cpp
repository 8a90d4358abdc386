#include "CallTrace.h"
#include "DataTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/data/Resources.h"
#include "engine/routine/Routine.h"

#include <gmock/gmock.h>

using Engine::GameObject;
using Engine::Scene;
using Engine::SceneManager;
using Support::CallTrace;
using Strings = std::vector<std::string>;
using testing::ElementsAre;

namespace {

class SceneLoadTest : public Support::DataTest {};

Strings ScenePaths() {
    Strings paths;
    for (int i = 0; i < SceneManager::SceneCount(); ++i)
        paths.push_back(SceneManager::GetSceneAt(i).Path());
    return paths;
}

// Objects are created and woken in the routine phase of the next frame, never inside the call; the operation
// is done in the frame after that, once the objects have started.
TEST_F(SceneLoadTest, AdditiveLoadWakesBeforeItIsDone) {
    GameObject* watcher = GameObject::Create("watcher");
    auto* probe = watcher->AddComponent<Sample::Tracer>();
    probe->m_Label = "watcher";
    Step();
    CallTrace::Clear();

    auto operation = SceneManager::LoadSceneAsync("Scenes/Level");
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.0f);
    EXPECT_TRUE(CallTrace::Take().empty());
    EXPECT_EQ(SceneManager::SceneCount(), 1);

    Step();
    EXPECT_THAT(CallTrace::Take(), ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                                               "second.Awake", "second.OnEnable"));
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    ASSERT_TRUE(operation->GetScene().IsLoaded());
    EXPECT_THAT(ScenePaths(), ElementsAre("", "Scenes/Level"));
    EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::GetSceneAt(0)); // additive keeps the active scene

    Step();
    EXPECT_THAT(CallTrace::Take(), ElementsAre("root.Start", "child.Start", "second.Start"));
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
    EXPECT_TRUE(operation->Error().empty());

    Scene level = operation->GetScene();
    EXPECT_EQ(level.Name(), "Level");
    EXPECT_EQ(level.RootCount(), 2);
    GameObject* child = GameObject::Find("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetScene(), level);
    EXPECT_EQ(watcher->GetScene(), SceneManager::GetSceneAt(0));

    EXPECT_TRUE(SceneManager::SetActiveScene(level));
    GameObject* made = GameObject::Create("made");
    EXPECT_EQ(made->GetScene(), level);
}

// A routine that waits on the load resumes in the frame it is done in, after the scene's objects started.
Engine::Routine AwaitLoad(std::shared_ptr<Engine::SceneLoadOperation> operation) {
    co_await operation;
    CallTrace::Record(operation->IsDone() ? "waiter.Done" : "waiter.NotDone");
}

class Waiter : public Engine::Behaviour {};

TEST_F(SceneLoadTest, RoutineAwaitsTheLoad) {
    auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(AwaitLoad(SceneManager::LoadSceneAsync("Scenes/Boot")));
    Step(3);
    EXPECT_THAT(CallTrace::Take(), ElementsAre("boot.Awake", "boot.OnEnable", "boot.Start", "waiter.Done"));
}

// Loading a path twice makes a second copy of the scene.
TEST_F(SceneLoadTest, SecondLoadOfAPathMakesASecondCopy) {
    auto first = SceneManager::LoadSceneAsync("Scenes/Boot");
    auto second = SceneManager::LoadSceneAsync("Assets/Scenes/Boot.scene");
    Step(2);
    ASSERT_TRUE(first->IsDone() && second->IsDone());
    EXPECT_THAT(ScenePaths(), ElementsAre("", "Scenes/Boot", "Scenes/Boot"));
    EXPECT_NE(first->GetScene(), second->GetScene());
    EXPECT_EQ(Engine::Object::FindObjectsOfType<Sample::Tracer>().size(), 2u);
    EXPECT_EQ(SceneManager::GetSceneByPath("Scenes/Boot"), first->GetScene());
}

// A root that deactivates itself in Awake keeps the rest of its subtree from waking and starting until it is
// activated again.
TEST_F(SceneLoadTest, SelfDeactivatingRootHoldsItsScene) {
    auto operation = SceneManager::LoadSceneAsync("Scenes/Sleeper");
    Step(4);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_THAT(CallTrace::Take(), ElementsAre("controller.Awake"));
    GameObject* controller = operation->GetScene().GetRootGameObjects().at(0);
    EXPECT_FALSE(controller->ActiveSelf());

    controller->GetComponent<Sample::Tracer>()->m_DeactivateInAwake = false;
    controller->SetActive(true);
    Step();
    EXPECT_THAT(CallTrace::Take(), ElementsAre("controller.OnEnable", "content.Awake", "content.OnEnable",
                                               "controller.Start", "content.Start"));
}

// The first scene loads synchronously between the two load-time groups and is active before its objects wake;
// a single load replaces the scenes that were there.
TEST_F(SceneLoadTest, FirstSceneLoadsSynchronouslyAtBoot) {
    GameObject::Create("before"); // in the engine's initial empty scene, which the single load replaces
    Scene loaded;
    Host().Boot([&] { loaded = SceneManager::LoadScene("Scenes/Boot"); });
    EXPECT_TRUE(loaded.IsLoaded());
    EXPECT_THAT(CallTrace::Take(), ElementsAre("boot.Awake", "boot.OnEnable"));
    EXPECT_THAT(Sample::Tracer::ActiveScenesAtAwake(), ElementsAre("Scenes/Boot"));
    EXPECT_THAT(ScenePaths(), ElementsAre("Scenes/Boot"));
    EXPECT_EQ(GameObject::Find("before"), nullptr);
    Step();
    EXPECT_THAT(CallTrace::Take(), ElementsAre("boot.Start"));
}

TEST_F(SceneLoadTest, MissingSceneIsAnErrorNotACrash) {
    EXPECT_FALSE(SceneManager::LoadScene("Scenes/Nowhere").IsValid());
    auto operation = SceneManager::LoadSceneAsync("Scenes/Nowhere");
    EXPECT_TRUE(operation->IsDone());
    EXPECT_THAT(operation->Error(), testing::HasSubstr("Scenes/Nowhere"));
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "Scene 'Scenes/Nowhere' couldn't be loaded"), 2u);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

// An asynchronous resource load: the first step inside the call, done with its asset in the next frame.
TEST_F(SceneLoadTest, ResourceLoadAsyncAcrossFrames) {
    auto request = Engine::Resources::LoadAsync<Sample::Mover>("Plane");
    EXPECT_FALSE(request->IsDone());
    EXPECT_FLOAT_EQ(request->Progress(), 0.0f);
    EXPECT_EQ(request->GetAsset(), nullptr);
    Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    ASSERT_TRUE(request->GetAssetAs<Sample::Mover>());
    EXPECT_EQ(request->GetAssetAs<Sample::Mover>()->m_Label, "plane");

    auto mismatch = Engine::Resources::LoadAsync<Sample::Palette>("Plane");
    auto missing = Engine::Resources::LoadAsync<Sample::Palette>("Nothing");
    EXPECT_TRUE(missing->IsDone()); // nothing to wait for: decided in the first step
    EXPECT_EQ(missing->Error(), "Could not load resource: path = Nothing, type = Sample.Palette");
    Step();
    EXPECT_TRUE(mismatch->IsDone());
    EXPECT_EQ(mismatch->GetAsset(), nullptr);
    EXPECT_FALSE(mismatch->Error().empty());
}

} // namespace

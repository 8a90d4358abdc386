/*
 * Runs the scene navigator through whole navigations, loads and unloads and compares what it did
 * with the recorded trace. A typical test loads the boot scene, empties the trace, asks for a
 * scene, steps until the navigator is ready, and then checks hooks, current and previous scene,
 * and which roots are active. Others look at the load queue, load progress, refused requests and
 * targets that never register. Objects the navigator may destroy are held through Engine::Ref,
 * which tests false once its object is gone.
 */
#include "NavigationTest.h"

#include "src/navigation/EmptyLoadProgressIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogType.h"
#include "engine/data/Reflect.h"

// The scene files name this type and set m_Label, so without the registration their roots could
// not be built with a tracing controller.
ENGINE_TYPE(NavTest::TracingController, "NavTest.TracingController") {
    type.Base<PelkNavigation::SceneController>().Field("m_Label", &Self::m_Label).Field("m_Ready", &Self::m_Ready);
}

namespace NavTest {
namespace {

using Strings = std::vector<std::string>;

constexpr const char* RefusedWarning = "aborted because it is the current scene or a navigation is already in progress";
constexpr const char* NotRegisteredError = "was loaded but did not register with SceneNavigator.";

TEST_F(NavigationTest, TheFirstRootBecomesCurrentWithTransitionInHooksAndNoEvent) {
    // Listeners go in before the load, so the lack of "event." entries below shows that the
    // navigator raised none for the first root.
    TraceEvents(Navigator());
    TracingController* boot = LoadBoot();
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(Hooks(true), (Strings{"boot:Awake", "boot.WillIn(boot,-)", "boot.DidIn(boot,-)"}));
    EXPECT_EQ(Navigator()->CurrentScene(), Boot());
    EXPECT_EQ(Navigator()->CurrentSceneController(), boot);
    EXPECT_EQ(boot->Scene(), Boot());
    EXPECT_TRUE(boot->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(Navigator()->IsReady());
    EXPECT_EQ(Navigator()->GetGameObject()->Name(), "SceneNavigator");
    // Living in this scene keeps the navigator through the Single load that brought in the boot
    // scene.
    EXPECT_EQ(Navigator()->GetGameObject()->GetScene().Name(), "DontDestroyOnLoad");
    // Start belongs to the next frame, so it is missing from the entries compared above.
    Step();
    EXPECT_EQ(Hooks(true), Strings{"boot:Start"});
}

TEST_F(NavigationTest, ALaterRootIsDeactivatedWhenItRegistersAndDoesNotStart) {
    LoadBoot();
    Step();
    // Drops the entries of the boot scene, leaving only what the second load adds.
    Hooks(true);
    Navigator()->LoadScene(Meadow());
    ASSERT_TRUE(StepUntil([&] { return Navigator()->SceneIsLoaded(Meadow()); }));
    TracingController* meadow = Controller(Meadow());
    ASSERT_NE(meadow, nullptr);
    EXPECT_EQ(meadow->Scene(), Meadow());
    EXPECT_FALSE(meadow->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Navigator()->CurrentScene(), Boot());
    // Several frames pass, but an inactive root gets no Start, so Awake stays its one entry.
    Step(5);
    EXPECT_EQ(Hooks(true), Strings{"meadow:Awake"});
}

// The tables of the two phases, with the unload, the events and the readiness between them.
TEST_F(NavigationTest, ANavigationCallsEveryHookInOrder) {
    TracingController* boot = LoadBoot();
    // Taken before the navigation, because the raw controller pointer is of no use once its scene
    // has been unloaded.
    const Engine::Ref<Engine::GameObject> bootRoot = boot->GetGameObject();
    TraceEvents(Navigator());
    Step();
    Hooks(true);
    TracingTransition* out = MakeTransition("out");
    TracingTransition* in = MakeTransition("in");
    TracingIndicator* loader = MakeIndicator();
    const Engine::Ref<TracingIndicator> loaderRef = loader;
    std::vector<float> progress;
    // The loader is destroyed after the navigation, so its values are copied while it still lives.
    // This event comes before the loader's own DidIn hook, so three values are there: from
    // WillOut, DidOut and WillIn.
    Navigator()->OnSceneDidTransitionIn().Add(
        [&](SceneController*, SceneTransition*) { progress = loaderRef->m_Progress; });

    Navigator()->NavigateToScene(Meadow(), out, in, loader, true, false);
    // Busy and target are set by the call itself, before any frame has passed.
    EXPECT_TRUE(Navigator()->IsBusy());
    EXPECT_EQ(Navigator()->TargetScene(), Meadow());
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));

    // Entries() leaves the trace as it is, so the hooks can still be taken below.
    const Strings all = Support::CallTrace::Entries();
    // Gives the position of an entry, or the size of the trace if it is absent.
    const auto at = [&](const char* entry) { return std::find(all.begin(), all.end(), entry) - all.begin(); };
    // The new scene's components start only once its root was activated.
    EXPECT_LT(at("event.WillNavigate(meadow)"), at("meadow:Start"));
    // Needed because a missing Start would give the trace size as its position and still pass the
    // comparison above.
    EXPECT_LT(at("meadow:Start"), static_cast<long>(all.size()));
    // Within a phase the hooks before Run are called in one order and those after it in the
    // reverse. The out phase goes out, in, loader, root, event, then event, root, loader, in, out.
    // In the in phase the two transitions change places, so the transition that runs wraps the
    // rest.
    EXPECT_EQ(Hooks(), (Strings{
                           "out.WillOut(boot,out)",         "in.WillOut(boot,out)",    "loader.WillOut(boot,out)",
                           "boot.WillOut(boot,out)",        "event.WillOut(boot,out)", "out.Run",
                           "event.DidOut(boot,out)",        "boot.DidOut(boot,out)",   "loader.DidOut(boot,out)",
                           "in.DidOut(boot,out)",           "out.DidOut(boot,out)",    "event.WillNavigate(meadow)",
                           "in.WillIn(meadow,in)",          "out.WillIn(meadow,in)",   "loader.WillIn(meadow,in)",
                           "meadow.WillIn(meadow,in)",      "event.WillIn(meadow,in)", "in.Run",
                           "event.DidIn[Ready](meadow,in)", "meadow.DidIn(meadow,in)", "loader.DidIn(meadow,in)",
                           "out.DidIn(meadow,in)",          "in.DidIn(meadow,in)",     "event.DidNavigate(meadow)",
                       }));
    // Before the load the target is queued (0); by the in phase it has registered (1).
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);

    TracingController* meadow = Controller(Meadow());
    ASSERT_NE(meadow, nullptr);
    EXPECT_TRUE(meadow->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(Navigator()->CurrentScene(), Meadow());
    EXPECT_EQ(Navigator()->PreviousScene(), Boot());
    EXPECT_FALSE(Navigator()->SceneIsLoaded(Boot()));
    EXPECT_EQ(Engine::SceneManager::GetActiveScene(), meadow->GetGameObject()->GetScene());
    // Destruction of the old root and of the elements is complete only after one more frame.
    Step();
    EXPECT_FALSE(bootRoot);
    // The engine scene of the unloaded root stays loaded.
    EXPECT_TRUE(Engine::SceneManager::GetSceneByPath("Scenes/Boot").IsLoaded());
    EXPECT_TRUE(NavigatorChildren().empty());
}

TEST_F(NavigationTest, WithoutElementsTheNavigatorMakesEmptyOnesThatSwapTheRootsAndGo) {
    TracingController* boot = LoadBoot();
    const Engine::Ref<Engine::GameObject> bootRoot = boot->GetGameObject();
    TraceEvents(Navigator());
    Step();
    Hooks(true);

    // The three null arguments make the navigator create its own elements. They become its
    // children at once and, as the loop below checks, start out inactive.
    Navigator()->NavigateToScene(Meadow(), nullptr, nullptr, nullptr, false, false);
    EXPECT_EQ(NavigatorChildren(), (Strings{"EmptyTransitionIn", "EmptyTransitionOut", "EmptyLoadProgressIndicator"}));
    Engine::Transform* navigator = Navigator()->GetTransform();
    for (int i = 0; i < navigator->ChildCount(); ++i)
        EXPECT_FALSE(navigator->GetChild(i)->GetGameObject()->ActiveSelf()) << i;
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));

    // The elements made here do not record anything, so the trace holds just the entries of the
    // roots and the events, with the transitions under their object names.
    EXPECT_EQ(Hooks(), (Strings{
                           "boot.WillOut(boot,EmptyTransitionOut)",
                           "event.WillOut(boot,EmptyTransitionOut)",
                           "event.DidOut(boot,EmptyTransitionOut)",
                           "boot.DidOut(boot,EmptyTransitionOut)",
                           "event.WillNavigate(meadow)",
                           "meadow.WillIn(meadow,EmptyTransitionIn)",
                           "event.WillIn(meadow,EmptyTransitionIn)",
                           "event.DidIn[Ready](meadow,EmptyTransitionIn)",
                           "meadow.DidIn(meadow,EmptyTransitionIn)",
                           "event.DidNavigate(meadow)",
                       }));
    // The in transition hid the kept previous root and showed the new one.
    EXPECT_FALSE(bootRoot->ActiveSelf());
    EXPECT_TRUE(Controller(Meadow())->GetGameObject()->ActiveSelf());
    Step();
    EXPECT_TRUE(NavigatorChildren().empty());
}

TEST_F(NavigationTest, RefusedNavigationsDestroyTheElementsAndWarnButTryKeepsThem) {
    struct Case {
        const char* name;
        SceneReference target;
        bool busy;
    };
    // Order matters: the first row needs Boot as the current scene, and the busy row moves the app
    // on to Meadow. The last two rows then run from Meadow.
    const Case cases[] = {
        {"current scene", Boot(), false},
        {"while busy", Hills(), true},
        {"empty guid", SceneReference(), false},
        {"not in the map", SceneReference(UnknownGuid), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the boot scene in the first round; later rounds go on from the scene they find.
        if (!Navigator()->CurrentSceneController()) LoadBoot();
        ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
        // Puts a real navigation under way, so the request for Hills meets a busy navigator.
        if (c.busy) Navigator()->NavigateToScene(Meadow(), nullptr, nullptr, nullptr, false, false);
        ClearLogs();
        // Kept for comparison, as a refused request must not replace the target. In the busy row
        // this is Meadow.
        const SceneReference target = Navigator()->TargetScene();

        Engine::Ref<SceneTransition> out = MakeTransition("out");
        Engine::Ref<SceneTransition> in = MakeTransition("in");
        Engine::Ref<PelkNavigation::LoadingIndicator> loader = MakeIndicator();
        // The Try form reports the refusal by its result, logs no warning and leaves the elements
        // alone, so the same three can be passed to the next call.
        EXPECT_FALSE(Navigator()->TryNavigateToScene(c.target, out.Get(), in.Get(), loader.Get(), true, true));
        EXPECT_EQ(CountLogs(Engine::LogType::Warning), 0u);
        Navigator()->NavigateToScene(c.target, out.Get(), in.Get(), loader.Get(), true, true);
        EXPECT_EQ(CountLogs(Engine::LogType::Warning, RefusedWarning), 1u);
        // Refused elements are still there when the call returns and are gone after the next step,
        // so references to them last at most until then.
        EXPECT_TRUE(out && in && loader);
        Step();
        EXPECT_FALSE(out || in || loader);
        EXPECT_EQ(Navigator()->IsBusy(), c.busy);
        EXPECT_EQ(Navigator()->TargetScene(), target);
        // Lets the navigation of the busy row finish, so the next row starts from a ready
        // navigator.
        ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
        Hooks(true);
    }
}

TEST_F(NavigationTest, APreloadedTargetNeedsNoLoadButRunsEveryStep) {
    LoadBoot();
    ASSERT_TRUE(Preload(Meadow()));
    TracingController* preloaded = Controller(Meadow());
    Hooks(true);
    bool loaded = false;
    // The event fires inside NavigateToScene, so the flag is already true when the call returns: a
    // preloaded target needs no frame before the out phase begins.
    Navigator()->OnSceneWillTransitionOut().Add([&](SceneController*, SceneTransition*) { loaded = true; });
    Navigator()->NavigateToScene(Meadow(), MakeTransition("out"), MakeTransition("in"), nullptr, true, false);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(Navigator()->LoadQueue().empty());
    int frames = 0;
    // The cap of 10 turns a navigation that hangs into a failed frame count instead of an endless
    // loop.
    while (Navigator()->IsBusy() && frames < 10) {
        EXPECT_EQ(Navigator()->LoadOperation(), nullptr);
        Step();
        ++frames;
    }
    // One frame for each transition's run.
    EXPECT_EQ(frames, 2);
    // The same controller as before shows that the scene was used as preloaded and not loaded
    // again.
    EXPECT_EQ(Controller(Meadow()), preloaded);
    const Strings hooks = Hooks();
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "out.Run"), hooks.end());
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "boot.DidOut(boot,out)"), hooks.end());
}

TEST_F(NavigationTest, KeepingThePreviousSceneLetsANavigationBackSkipTheLoad) {
    TracingController* boot = LoadBoot();
    ASSERT_TRUE(NavigateAndWait(Meadow(), nullptr, nullptr, nullptr, false));
    // The scene was left without unloading, so its root stays registered and is merely inactive.
    EXPECT_EQ(Controller(Boot()), boot);
    EXPECT_FALSE(boot->GetGameObject()->ActiveSelf());
    Hooks(true);

    Navigator()->NavigateToScene(Boot(), nullptr, nullptr, nullptr, false, false);
    // Nothing is queued, because the target is registered already.
    EXPECT_TRUE(Navigator()->LoadQueue().empty());
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(Navigator()->CurrentScene(), Boot());
    EXPECT_EQ(Navigator()->PreviousScene(), Meadow());
    EXPECT_TRUE(boot->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Controller(Meadow())->GetGameObject()->ActiveSelf());
    // Boot and Meadow, with no extra entry from the way back.
    EXPECT_EQ(Navigator()->SceneControllerCount(), 2u);
    // No second copy of the boot scene woke.
    const Strings lifecycle = Hooks(true);
    EXPECT_EQ(std::find(lifecycle.begin(), lifecycle.end(), "boot:Awake"), lifecycle.end());
}

TEST_F(NavigationTest, UnloadingTheCurrentSceneLetsTheNextRootBecomeTheFirst) {
    TracingController* boot = LoadBoot();
    const Engine::Ref<Engine::GameObject> bootRoot = boot->GetGameObject();
    Hooks(true);
    // The root is told and the current scene cleared during the call; the handle covers the rest
    // of the work, which takes further frames.
    Engine::RoutineHandle unload = Navigator()->UnloadScene(Boot());
    EXPECT_EQ(Hooks(true), Strings{"boot:WillBeDestroyed"});
    EXPECT_EQ(Navigator()->CurrentScene(), SceneReference());
    EXPECT_EQ(Navigator()->CurrentSceneController(), nullptr);
    EXPECT_TRUE(unload.IsRunning()) << "waits for the release of unused assets";
    Step(2);
    EXPECT_FALSE(unload.IsRunning());
    EXPECT_FALSE(bootRoot);

    // With no current scene, the next root to register is treated like the first one: it stays
    // active, becomes current and gets its in hooks without a transition.
    ASSERT_TRUE(Preload(Meadow()));
    TracingController* meadow = Controller(Meadow());
    EXPECT_TRUE(meadow->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Navigator()->CurrentScene(), Meadow());
    EXPECT_EQ(Hooks(), (Strings{"meadow.WillIn(meadow,-)", "meadow.DidIn(meadow,-)"}));
}

TEST_F(NavigationTest, TheQueueJumpsWithoutDuplicatesAndCancelLeavesTheLoadInFlight) {
    SceneNavigator* navigator = Navigator();
    // The worker starts with the navigator's first frame, so the queue holds until then.
    navigator->LoadScene(Meadow());
    navigator->LoadScene(Hills());
    // A second request for a queued scene neither adds an entry nor moves it, so the order stays
    // Meadow, Hills.
    navigator->LoadScene(Meadow());
    EXPECT_EQ(navigator->LoadQueue(), (std::deque<SceneReference>{Meadow(), Hills()}));
    // The true flag moves a scene that is already queued to the front: Meadow, Hills becomes
    // Hills, Meadow.
    navigator->LoadScene(Hills(), true);
    EXPECT_EQ(navigator->LoadQueue(), (std::deque<SceneReference>{Hills(), Meadow()}));
    navigator->CancelSceneLoad(Meadow());
    EXPECT_EQ(navigator->LoadQueue(), (std::deque<SceneReference>{Hills()}));
    EXPECT_TRUE(navigator->SceneIsQueuedForLoading(Hills()));

    Step();
    EXPECT_TRUE(navigator->SceneIsLoading(Hills()));
    // Cancelling affects queued scenes only. Hills is already loading, so it still arrives below.
    navigator->CancelSceneLoad(Hills());
    navigator->LoadScene(Hills(), true);
    EXPECT_TRUE(navigator->LoadQueue().empty()) << "loading already";
    ASSERT_TRUE(StepUntil([&] { return navigator->SceneIsLoaded(Hills()); }));
    // Cancelled while it was queued, so its load was not started.
    EXPECT_FALSE(navigator->SceneIsLoaded(Meadow()));
}

TEST_F(NavigationTest, SceneLoadProgressFollowsRegistrationAndTheLoadInFlight) {
    LoadBoot();
    SceneNavigator* navigator = Navigator();
    navigator->LoadScene(Meadow());
    navigator->LoadScene(Hills());
    // A registered scene counts as fully loaded, whichever way it was loaded; a queued one stands
    // at 0.
    EXPECT_EQ(navigator->SceneLoadProgress(Boot()), 1.0f);
    EXPECT_EQ(navigator->SceneLoadProgress(Meadow()), 0.0f);
    Step();
    ASSERT_TRUE(navigator->SceneIsLoading(Meadow()));
    // While in flight, a scene's progress is that of the running operation.
    EXPECT_EQ(navigator->SceneLoadProgress(Meadow()), navigator->LoadOperation()->Progress());
    EXPECT_EQ(navigator->SceneLoadProgress(Hills()), 0.0f) << "queued";
    ASSERT_TRUE(StepUntil([&] { return navigator->SceneIsLoading(Hills()); }));
    EXPECT_EQ(navigator->SceneLoadProgress(Meadow()), 1.0f) << "registered, while another scene loads";
    EXPECT_EQ(navigator->SceneLoadProgress(Hills()), navigator->LoadOperation()->Progress());
    // Its root registers when its objects wake, before the operation is done.
    ASSERT_TRUE(StepUntil([&] { return navigator->SceneIsLoaded(Hills()); }));
    // Registration takes precedence: the operation is still short of 1 here, yet the scene reports
    // 1.
    ASSERT_TRUE(navigator->SceneIsLoading(Hills()));
    EXPECT_LT(navigator->LoadOperation()->Progress(), 1.0f);
    EXPECT_EQ(navigator->SceneLoadProgress(Hills()), 1.0f);
    EXPECT_EQ(navigator->SceneLoadProgress(SceneReference(UnknownGuid)), 0.0f);
}

TEST_F(NavigationTest, DisablingTheNavigatorEndsTheLoadWorker) {
    LoadBoot();
    // Lets the load worker start first, so that disabling has something to end.
    Step();
    Navigator()->SetEnabled(false);
    Step();
    Navigator()->LoadScene(Meadow());
    Step(10);
    // Requests are still accepted while disabled, but they stay in the queue as no worker takes
    // them.
    EXPECT_TRUE(Navigator()->SceneIsQueuedForLoading(Meadow()));
    EXPECT_EQ(Navigator()->RunningRoutineCount(), 0u);
}

TEST_F(NavigationTest, ARootThatIsNotReadyHoldsTheNavigationCovered) {
    LoadBoot();
    ASSERT_TRUE(Preload(Meadow()));
    TracingController* meadow = Controller(Meadow());
    // Changed after the preload, so registration is over and only the navigation has to wait.
    meadow->m_Ready = false;
    Hooks();
    Navigator()->NavigateToScene(Meadow(), nullptr, MakeTransition("in"), nullptr, true, false);
    Step(20);
    EXPECT_TRUE(Navigator()->IsBusy());
    // The root is active while it is waited for, so its components can run and bring it to
    // readiness.
    EXPECT_TRUE(meadow->GetGameObject()->ActiveSelf());
    // This is the last entry of the out phase, as the navigator's own out transition does not
    // record. No WillIn follows while the root is not ready.
    EXPECT_EQ(Hooks().back(), "in.DidOut(boot,EmptyTransitionOut)");
    meadow->m_Ready = true;
    ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
    EXPECT_EQ(Navigator()->CurrentScene(), Meadow());
}

// Each would wait for ever at the load; instead the navigation fails and the app stays where it was.
TEST_F(NavigationTest, ATargetThatNeverRegistersFailsBackToReadyOnThePreviousScene) {
    struct Case {
        const char* name;
        const char* guid;
        int errors; // the engine's own load errors
    };
    // The bare scene loads without an engine error but brings no controller. The missing file adds
    // one error from the engine to the navigator's exception.
    const Case cases[] = {{"scene without a controller", BareGuid, 0}, {"scene file missing", GhostGuid, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The second round finds the boot root still registered, since the failed navigation left
        // it alone, and so does not load it again.
        TracingController* boot = Controller(Boot()) ? Controller(Boot()) : LoadBoot();
        ClearLogs();
        Engine::Ref<SceneTransition> out = MakeTransition("out");
        Engine::Ref<SceneTransition> in = MakeTransition("in");
        Navigator()->NavigateToScene(SceneReference(c.guid), out.Get(), in.Get(), nullptr, true, false);
        ASSERT_TRUE(StepUntil([&] { return Navigator()->IsReady(); }));
        EXPECT_EQ(CountLogs(Engine::LogType::Exception, NotRegisteredError), 1u);
        EXPECT_EQ(CountLogs(Engine::LogType::Error), static_cast<size_t>(c.errors));
        EXPECT_EQ(Navigator()->CurrentScene(), Boot());
        EXPECT_EQ(Navigator()->CurrentSceneController(), boot);
        EXPECT_TRUE(boot->GetGameObject()->ActiveSelf());
        Step();
        // Elements are destroyed after a failure just as after a completed navigation.
        EXPECT_FALSE(out || in);
        EXPECT_TRUE(NavigatorChildren().empty());
    }
    // And the next navigation works.
    ASSERT_TRUE(NavigateAndWait(Meadow()));
    EXPECT_EQ(Navigator()->CurrentScene(), Meadow());
}

TEST_F(NavigationTest, AGonePreviousRootIsSkippedAndNothingIsUnloaded) {
    TracingController* boot = LoadBoot();
    // Destroys the root without telling the navigator. The controller is gone, but the scene
    // reference is kept, which is why Boot still turns up as the previous scene at the end.
    Engine::Object::DestroyImmediate(boot->GetGameObject());
    Hooks(true);
    EXPECT_EQ(Navigator()->CurrentSceneController(), nullptr);
    ASSERT_TRUE(NavigateAndWait(Meadow()));
    for (const std::string& entry : Hooks(true))
        EXPECT_EQ(entry.rfind("boot", 0), std::string::npos) << entry;
    EXPECT_EQ(Navigator()->CurrentScene(), Meadow());
    EXPECT_EQ(Navigator()->PreviousScene(), Boot());
}

TEST_F(NavigationTest, WithoutASceneMapTheFirstRootFailsToRegister) {
    // Undoes part of SetUp before anything has asked for the map.
    std::filesystem::remove(Root() / "Resources/SceneMap.settings");
    Write("Resources/Other.txt", "");
    Engine::SceneManager::LoadScene("Scenes/Boot", Engine::LoadSceneMode::Single);
    // The failure ends up in the log and does not escape from LoadScene. The root stays
    // unregistered and no scene becomes current.
    EXPECT_EQ(CountLogs(Engine::LogType::Exception, "Could not load scene map."), 1u);
    EXPECT_EQ(Navigator()->SceneControllerCount(), 0u);
    EXPECT_EQ(Navigator()->CurrentScene(), SceneReference());
}

TEST_F(NavigationTest, NoNavigatorIsMadeOnceTheApplicationQuits) {
    SceneNavigator* navigator = Navigator();
    Engine::Object::DestroyImmediate(navigator->GetGameObject());
    // Before quitting, a destroyed navigator is simply replaced by a new one on the next request.
    SceneNavigator* again = Navigator();
    ASSERT_NE(again, nullptr) << "a destroyed instance counts as none";
    GetRuntime().Quit();
    EXPECT_TRUE(SceneNavigator::DidQuit());
    // Quitting does not take away an instance that still exists; it only prevents a new one, as
    // the null after the destruction below shows.
    EXPECT_EQ(Navigator(), again);
    Engine::Object::DestroyImmediate(again->GetGameObject());
    EXPECT_EQ(Navigator(), nullptr);
}

} // namespace
} // namespace NavTest

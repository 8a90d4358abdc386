/*
 * Runs two kinds of routine side by side that meet in the scene registry. The load queue routine,
 * begun in Start, loads one scene after another; a root that wakes during a load registers itself
 * under the loading scene. A navigation routine puts its target at the head of that queue, covers
 * the screen with the out transition, waits for the registry entry to appear, swaps the current
 * scene and reveals it with the in transition. m_State admits one navigation at a time, and
 * element and controller Refs are tested again after waits because their objects may be gone.
 */
#include "src/navigation/SceneNavigator.h"

#include "src/core/scenes/SceneMap.h"
#include "src/navigation/EmptyLoadProgressIndicator.h"
#include "src/navigation/EmptyTransition.h"

#include "engine/core/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/data/Resources.h"
#include "engine/routine/NextFrame.h"

#include <algorithm>

ENGINE_TYPE(PelkNavigation::SceneNavigator::States, "PelkNavigation.SceneNavigator.States") {
    type.Value("Ready", Self::Ready).Value("Busy", Self::Busy);
}

ENGINE_TYPE(PelkNavigation::SceneNavigator, "PelkNavigation.SceneNavigator") {
    type.Base<Engine::Behaviour>();
}

namespace PelkNavigation {

using PelkCore::Scenes::SceneMap;

namespace {

// A Ref, so a destroyed navigator reads as none and a new one is made.
Engine::Ref<SceneNavigator> s_Instance;
// Stays true once set, so that no new navigator is made during shutdown; only the static reset
// clears it.
bool s_DidQuit = false;

void ResetSceneNavigator() {
    s_Instance = nullptr;
    s_DidQuit = false;
}

ENGINE_STATIC_RESET(ResetSceneNavigator);

void DestroyObjectOf(Engine::Component* component) {
    if (component) Engine::Object::Destroy(component->GetGameObject());
}

} // namespace

SceneNavigator* SceneNavigator::Instance() {
    // Also when no navigator was there to hear the quit notification.
    if (Engine::Application::IsQuitting()) s_DidQuit = true;
    // Checked before the quit flag, so a navigator that still exists is returned during shutdown
    // too.
    if (SceneNavigator* instance = s_Instance.Get()) return instance;
    if (s_DidQuit) return nullptr;
    Engine::GameObject* object = Engine::GameObject::Create(ObjectName);
    SceneNavigator* instance = object->AddComponent<SceneNavigator>();
    Engine::Object::DontDestroyOnLoad(object);
    s_Instance = instance;
    return instance;
}

bool SceneNavigator::DidQuit() {
    return s_DidQuit;
}

void SceneNavigator::OnApplicationQuit() {
    s_DidQuit = true;
}

void SceneNavigator::Start() {
    // Loads requested before this point wait in m_LoadQueue until the routine begins to drain it.
    StartRoutine(RunLoadQueue(), "load queue");
}

SceneController* SceneNavigator::CurrentSceneController() const {
    // A root whose scene was not found in the map is registered under the empty reference; this
    // keeps it from passing as the current one.
    if (m_CurrentScene.Guid().empty()) return nullptr;
    return GetSceneController(m_CurrentScene);
}

SceneController* SceneNavigator::GetSceneController(const SceneReference& reference) const {
    // Null has two causes: no entry, or an entry whose root was destroyed without going through
    // DestroyRegisteredRoot.
    const auto found = m_SceneControllers.find(reference);
    return found == m_SceneControllers.end() ? nullptr : found->second.Get();
}

void SceneNavigator::LoadScene(const SceneReference& reference, bool jumpQueue) {
    // Together with the queue search below, this keeps a scene from being loaded twice by repeated
    // requests.
    if (SceneIsLoaded(reference) || SceneIsLoading(reference)) return;
    const auto queued = std::find(m_LoadQueue.begin(), m_LoadQueue.end(), reference);
    // With A, B, C queued, a jump for C gives C, A, B, while a plain request for C leaves the
    // order as it is. A load already in flight is not interrupted by a jump.
    if (jumpQueue) {
        if (queued != m_LoadQueue.end()) m_LoadQueue.erase(queued);
        m_LoadQueue.push_front(reference);
    } else if (queued == m_LoadQueue.end()) {
        m_LoadQueue.push_back(reference);
    }
}

void SceneNavigator::CancelSceneLoad(const SceneReference& reference) {
    const auto queued = std::find(m_LoadQueue.begin(), m_LoadQueue.end(), reference);
    if (queued != m_LoadQueue.end()) m_LoadQueue.erase(queued);
}

bool SceneNavigator::SceneIsLoaded(const SceneReference& reference) const {
    // Tests for the entry, not for a living root, so it can be true while GetSceneController
    // returns null.
    return !reference.Guid().empty() && m_SceneControllers.contains(reference);
}

bool SceneNavigator::SceneIsLoading(const SceneReference& reference) const {
    return reference == m_LoadOperationScene;
}

bool SceneNavigator::SceneIsQueuedForLoading(const SceneReference& reference) const {
    return std::find(m_LoadQueue.begin(), m_LoadQueue.end(), reference) != m_LoadQueue.end();
}

float SceneNavigator::SceneLoadProgress(const SceneReference& reference) const {
    if (SceneIsLoaded(reference)) return 1.0f;
    // Between loads the loading scene is the empty reference, which an empty target matches, so
    // the operation is tested before use.
    if (SceneIsLoading(reference) && m_LoadOperation) return m_LoadOperation->Progress();
    return 0.0f;
}

bool SceneNavigator::CanNavigateToScene(const SceneReference& reference) const {
    // A scene the map does not hold could never load, so its navigation would never end.
    return !(reference == m_CurrentScene) && m_State != States::Busy && !reference.Guid().empty() &&
           SceneMap::Contains(reference.Guid());
}

void SceneNavigator::NavigateToScene(const SceneReference& reference, SceneTransition* transitionOut,
                                     SceneTransition* transitionIn, LoadingIndicator* progressIndicator,
                                     bool unloadCurrentScene, bool unloadUnusedAssets) {
    if (!CanNavigateToScene(reference)) {
        DestroyObjectOf(transitionOut);
        DestroyObjectOf(transitionIn);
        DestroyObjectOf(progressIndicator);
        // The same text is logged when the guid is empty or not in the scene map.
        Engine::Log::Warning(Engine::Format("SceneNavigator : NavigateToScene \"{0}\" aborted because it is the "
                                            "current scene or a navigation is already in progress.",
                                            reference.ScenePath()));
        return;
    }
    StartRoutine(RunNavigateToScene(reference, transitionOut, transitionIn, progressIndicator, unloadCurrentScene,
                                    unloadUnusedAssets),
                 "navigate");
}

bool SceneNavigator::TryNavigateToScene(const SceneReference& reference, SceneTransition* transitionOut,
                                        SceneTransition* transitionIn, LoadingIndicator* progressIndicator,
                                        bool unloadCurrentScene, bool unloadUnusedAssets) {
    // Asked first because NavigateToScene destroys the elements on refusal, and here the caller is
    // to keep them.
    if (!CanNavigateToScene(reference)) return false;
    NavigateToScene(reference, transitionOut, transitionIn, progressIndicator, unloadCurrentScene, unloadUnusedAssets);
    return true;
}

void SceneNavigator::RegisterSceneController(SceneController* sceneController) {
    // Engine scenes are named by scene path; the map keys its entries by asset path.
    const std::string& path = Engine::SceneManager::GetActiveScene().Path();
    // Stays empty when the active scene has no path or no map entry matches it.
    SceneReference reference;
    for (const auto& value : SceneMap::Instance()->Values())
        if (!path.empty() && SceneMap::AssetPathToScenePath(value.m_AssetPath) == path) {
            reference = SceneReference(value.m_Guid);
            break;
        }
    RegisterSceneController(sceneController, reference);
}

void SceneNavigator::RegisterSceneController(SceneController* sceneController, const SceneReference& given) {
    if (!sceneController) {
        Engine::Log::Error("SceneNavigator : RegisterSceneController was given no controller.", this);
        return;
    }
    // The engine's active scene is switched only later, by RunNavigateToScene, so during an
    // additive load a lookup by active scene would name the wrong one. The loading scene therefore
    // wins over the given reference.
    const SceneReference reference = m_LoadOperationScene.Guid().empty() ? given : m_LoadOperationScene;
    sceneController->SetScene(reference);
    // An earlier root of the same scene leaves the registry but is not destroyed.
    m_SceneControllers.erase(reference);
    // emplace leaves an existing key untouched, so without the erase above the earlier root would
    // stay registered.
    m_SceneControllers.emplace(reference, sceneController);
    if (!m_CurrentScene.Guid().empty()) {
        // Stops the rest of the scene from waking until a navigation activates it.
        sceneController->GetGameObject()->SetActive(false);
        return;
    }
    // Reached by the first scene, and again by the next one to register after the current scene
    // was unloaded. No navigation is involved: the root stays active, gets both hooks at once with
    // a null transition, and the navigator's own events are not raised.
    m_CurrentScene = reference;
    sceneController->OnSceneWillTransitionIn(sceneController, nullptr);
    sceneController->OnSceneDidTransitionIn(sceneController, nullptr);
}

Engine::RoutineHandle SceneNavigator::UnloadScene(const SceneReference& reference, bool unloadUnusedAssets) {
    return StartRoutine(UnloadSceneAsync(reference, unloadUnusedAssets), "unload");
}

Engine::Routine SceneNavigator::RunLoadQueue() {
    while (Enabled()) {
        if (m_LoadQueue.empty()) {
            co_await Engine::NextFrame();
            continue;
        }
        // Copied, since pop_front destroys the element that front refers to.
        SceneReference reference = m_LoadQueue.front();
        m_LoadQueue.pop_front();
        // Awaited before the next scene is taken, because m_LoadOperation and m_LoadOperationScene
        // can describe only one load.
        co_await RunLoadScene(reference);
    }
}

Engine::Routine SceneNavigator::RunLoadScene(SceneReference reference) {
    m_LoadOperation = Engine::SceneManager::LoadSceneAsync(reference.ScenePath(), Engine::LoadSceneMode::Additive);
    m_LoadOperationScene = reference;
    while (!m_LoadOperation->IsDone())
        co_await Engine::NextFrame();
    // Cleared only once the load is done, since a root that registers meanwhile takes its
    // reference from m_LoadOperationScene.
    m_LoadOperation = nullptr;
    m_LoadOperationScene = SceneReference();
}

// Also true when CancelSceneLoad took the scene out of the queue before its load began, so
// cancelling the target makes a waiting navigation fail instead of hang.
bool SceneNavigator::LoadEndedWithoutRegistration(const SceneReference& reference) const {
    return !SceneIsLoaded(reference) && !SceneIsLoading(reference) && !SceneIsQueuedForLoading(reference);
}

SceneTransition* SceneNavigator::SetupTransition(SceneTransition* transition, SceneTransition::Directions direction) {
    if (!transition) transition = EmptyTransition::Create();
    transition->SetDirection(direction);
    Engine::GameObject* object = transition->GetGameObject();
    object->SetName(object->Name() + SceneTransition::DirectionName(direction));
    object->SetActive(false);
    // Under the navigator, so that it survives the unload of the previous scene.
    object->GetTransform()->SetParent(GetTransform());
    return transition;
}

LoadingIndicator* SceneNavigator::SetupLoadingIndicator(LoadingIndicator* loader) {
    if (!loader) loader = EmptyLoadProgressIndicator::Create();
    Engine::GameObject* object = loader->GetGameObject();
    object->SetActive(false);
    object->GetTransform()->SetParent(GetTransform());
    return loader;
}

Engine::Routine SceneNavigator::RunNavigateToScene(SceneReference reference, Engine::Ref<SceneTransition> transitionOut,
                                                   Engine::Ref<SceneTransition> transitionIn,
                                                   Engine::Ref<LoadingIndicator> loader, bool unloadCurrentScene,
                                                   bool unloadUnusedAssets) {
    // Set before the first wait; NavigateToScene refuses other requests from here until
    // RunTransitionIn or the failure branch below sets Ready.
    m_State = States::Busy;
    m_TargetScene = reference;
    // Requested before the out transition, so the load can progress while that plays. If another
    // load is in flight, the target comes right after it.
    LoadScene(reference, true);
    transitionIn = SetupTransition(transitionIn.Get(), SceneTransition::Directions::In);
    transitionOut = SetupTransition(transitionOut.Get(), SceneTransition::Directions::Out);
    loader = SetupLoadingIndicator(loader.Get());
    // Taken now, because m_CurrentScene names the target by the time the old root is unloaded.
    const Engine::Ref<SceneController> previous = CurrentSceneController();

    co_await RunTransitionOut(previous, transitionOut, transitionIn, loader);

    // Also ends when the load finished without a root registering, which would otherwise wait for ever.
    while (!SceneIsLoaded(reference) && !LoadEndedWithoutRegistration(reference))
        co_await Engine::NextFrame();

    // Kept for the rollback. With X previous, A current and B the target, the swap gives A and B;
    // a failure restores X and A.
    const SceneReference previousBefore = m_PreviousScene;
    m_PreviousScene = m_CurrentScene;
    m_CurrentScene = m_TargetScene;
    const Engine::Ref<SceneController> next = CurrentSceneController();
    if (!next) {
        // Back to where the navigation started, so the app can go on.
        m_CurrentScene = m_PreviousScene;
        m_PreviousScene = previousBefore;
        DestroyObjectOf(transitionOut.Get());
        DestroyObjectOf(transitionIn.Get());
        DestroyObjectOf(loader.Get());
        // The out phase has already run for this root, and its hooks or listeners may have
        // deactivated it.
        if (SceneController* kept = previous.Get()) kept->GetGameObject()->SetActive(true);
        m_State = States::Ready;
        // Thrown last, as nothing after it in this routine runs: the scenes, the elements and the
        // state must be restored by then.
        throw Engine::InvalidOperationException(
            Engine::Format("SceneNavigator : Scene \"{0}\" was loaded but did not register with SceneNavigator.",
                           reference.ScenePath()));
    }

    // Without the asset release nothing is awaited, so a preloaded target passes this step in the same frame.
    if (previous && unloadCurrentScene) {
        // m_CurrentScene already names the target, so it is not cleared here. If the unload is not
        // asked for, the old root stays registered and a later navigation to it needs no load.
        DestroyRegisteredRoot(previous->Scene());
        if (unloadUnusedAssets) {
            std::shared_ptr<Engine::AsyncOperation> release = Engine::Resources::UnloadUnusedAssets();
            co_await release;
        }
    }

    // Listeners run before the root is activated. Since the release above may take frames and a
    // listener may destroy the root, next is tested again from here on.
    m_OnWillNavigateToScene.Raise(next.Get());
    if (next) next->GetGameObject()->SetActive(true);
    // IsReady is asked only after activation, so the root can do its preparation while active; the
    // in transition does not start before it returns true.
    while (next && !next->IsReady())
        co_await Engine::NextFrame();
    if (next) Engine::SceneManager::SetActiveScene(next->GetGameObject()->GetScene());

    co_await RunTransitionIn(next, transitionOut, transitionIn, loader);

    // The state has been Ready since before the did-hooks, so the navigator may be busy again here
    // if one of them began the next navigation.
    m_OnDidNavigateToScene.Raise(next.Get());
}

Engine::Routine SceneNavigator::RunTransitionOut(Engine::Ref<SceneController> sceneController,
                                                 Engine::Ref<SceneTransition> transitionOut,
                                                 Engine::Ref<SceneTransition> transitionIn,
                                                 Engine::Ref<LoadingIndicator> loader) {
    // Every participant is checked before its call: any of them may be destroyed by another's hook.
    SceneTransition* transition = transitionOut.Get();
    // The order is nested. The will-hooks go out transition, in transition, loader, controller,
    // then the event; the did-hooks run exactly backwards, from the event to the out transition.
    // The in transition and the loader hear the out phase as well.
    if (transitionOut) transitionOut->OnSceneWillTransitionOut(sceneController.Get(), transition);
    if (transitionIn) transitionIn->OnSceneWillTransitionOut(sceneController.Get(), transition);
    if (loader) loader->OnSceneWillTransitionOut(sceneController.Get(), transition);
    if (sceneController) sceneController->OnSceneWillTransitionOut(sceneController.Get(), transition);
    m_OnSceneWillTransitionOut.Raise(sceneController.Get(), transition);
    if (transitionOut) co_await transitionOut->Run();
    // Read again, since the transition may have been destroyed while it ran; listeners then get
    // null.
    transition = transitionOut.Get();
    m_OnSceneDidTransitionOut.Raise(sceneController.Get(), transition);
    if (sceneController) sceneController->OnSceneDidTransitionOut(sceneController.Get(), transition);
    if (loader) loader->OnSceneDidTransitionOut(sceneController.Get(), transition);
    if (transitionIn) transitionIn->OnSceneDidTransitionOut(sceneController.Get(), transition);
    if (transitionOut) transitionOut->OnSceneDidTransitionOut(sceneController.Get(), transition);
}

Engine::Routine SceneNavigator::RunTransitionIn(Engine::Ref<SceneController> sceneController,
                                                Engine::Ref<SceneTransition> transitionOut,
                                                Engine::Ref<SceneTransition> transitionIn,
                                                Engine::Ref<LoadingIndicator> loader) {
    SceneTransition* transition = transitionIn.Get();
    // The same nesting as in the out phase, with the in transition outermost: first to hear the
    // will-hook and last to hear the did-hook.
    if (transitionIn) transitionIn->OnSceneWillTransitionIn(sceneController.Get(), transition);
    if (transitionOut) transitionOut->OnSceneWillTransitionIn(sceneController.Get(), transition);
    if (loader) loader->OnSceneWillTransitionIn(sceneController.Get(), transition);
    if (sceneController) sceneController->OnSceneWillTransitionIn(sceneController.Get(), transition);
    m_OnSceneWillTransitionIn.Raise(sceneController.Get(), transition);
    if (transitionIn) co_await transitionIn->Run();
    transition = transitionIn.Get();
    // Ready before the did-hooks, so one of them may start the next navigation.
    m_State = States::Ready;
    m_OnSceneDidTransitionIn.Raise(sceneController.Get(), transition);
    if (sceneController) sceneController->OnSceneDidTransitionIn(sceneController.Get(), transition);
    // By default the loader destroys its own object in this hook, so it is of no use to later
    // participants.
    if (loader) loader->OnSceneDidTransitionIn(sceneController.Get(), transition);
    if (transitionOut) transitionOut->OnSceneDidTransitionIn(sceneController.Get(), transition);
    if (transitionIn) transitionIn->OnSceneDidTransitionIn(sceneController.Get(), transition);
}

void SceneNavigator::DestroyRegisteredRoot(const SceneReference& reference) {
    if (!SceneIsLoaded(reference)) return;
    const Engine::Ref<SceneController> controller = GetSceneController(reference);
    // Called while the root is still registered, so the hook can still find it through the
    // navigator. A root that is already gone skips the hook, but its entry is removed all the
    // same.
    if (controller) controller->OnWillBeDestroyed();
    m_SceneControllers.erase(reference);
    DestroyObjectOf(controller.Get());
    // With no current scene, the next root to register becomes current at once, and this scene can
    // be navigated to again.
    if (reference == m_CurrentScene) m_CurrentScene = SceneReference();
}

Engine::Routine SceneNavigator::UnloadSceneAsync(SceneReference reference, bool unloadUnusedAssets) {
    // The root goes before the release is requested, because assets it still used would not count
    // as unused.
    DestroyRegisteredRoot(reference);
    if (unloadUnusedAssets) {
        std::shared_ptr<Engine::AsyncOperation> release = Engine::Resources::UnloadUnusedAssets();
        co_await release;
    }
}

} // namespace PelkNavigation

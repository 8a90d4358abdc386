#pragma once

#include "src/core/scenes/SceneReference.h"
#include "src/navigation/LoadingIndicator.h"
#include "src/navigation/SceneController.h"
#include "src/navigation/SceneTransition.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventSink.h"
#include "engine/core/Ref.h"
#include "engine/data/SceneLoadOperation.h"
#include "engine/data/TypeDeclaration.h"
#include "engine/routine/RoutineHandle.h"

#include <deque>
#include <memory>
#include <unordered_map>

namespace PelkNavigation {

// The one way the app changes scenes: loads scenes additively one at a time from a queue, keeps the registry of
// scene roots and runs navigations (transition out, load, unload of the previous root, wait for readiness,
// transition in). Lives on the object "SceneNavigator", kept across scene loads. Unloading a scene destroys its
// registered root; the engine scene stays loaded, and a later load makes a new copy.
class SceneNavigator : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(SceneNavigator);

public:
    using SceneReference = PelkCore::Scenes::SceneReference;
    using SceneNavigatorEvent = Engine::Event<SceneController*>;
    using TransitionEvent = Engine::Event<SceneController*, SceneTransition*>;

    enum class States { Ready = 0, Busy = 1 };

    static constexpr const char* ObjectName = "SceneNavigator";

    // Made on first use; null once the application began to quit and there is no instance. A destroyed
    // instance counts as none.
    static SceneNavigator* Instance();
    static bool DidQuit();

    // Raised with the incoming controller just before its root is activated, and when the navigation ended.
    SceneNavigatorEvent::Sink OnWillNavigateToScene() { return m_OnWillNavigateToScene; }
    SceneNavigatorEvent::Sink OnDidNavigateToScene() { return m_OnDidNavigateToScene; }
    TransitionEvent::Sink OnSceneWillTransitionOut() { return m_OnSceneWillTransitionOut; }
    TransitionEvent::Sink OnSceneDidTransitionOut() { return m_OnSceneDidTransitionOut; }
    TransitionEvent::Sink OnSceneWillTransitionIn() { return m_OnSceneWillTransitionIn; }
    TransitionEvent::Sink OnSceneDidTransitionIn() { return m_OnSceneDidTransitionIn; }

    const SceneReference& CurrentScene() const { return m_CurrentScene; }
    const SceneReference& PreviousScene() const { return m_PreviousScene; }
    const SceneReference& TargetScene() const { return m_TargetScene; }
    const std::shared_ptr<Engine::SceneLoadOperation>& LoadOperation() const { return m_LoadOperation; }
    const SceneReference& LoadOperationScene() const { return m_LoadOperationScene; }
    States State() const { return m_State; }
    bool IsBusy() const { return m_State == States::Busy; }
    bool IsReady() const { return m_State == States::Ready; }
    const std::deque<SceneReference>& LoadQueue() const { return m_LoadQueue; }
    // Null when no scene is current or its root is not registered (or was destroyed).
    SceneController* CurrentSceneController() const;
    // The registered root of the scene, or null.
    SceneController* GetSceneController(const SceneReference& reference) const;
    size_t SceneControllerCount() const { return m_SceneControllers.size(); }
    float TargetSceneLoadProgress() const { return SceneLoadProgress(m_TargetScene); }

    // Queues a load unless the scene is loaded or loading; jumpQueue puts it at the head (moving it when queued).
    void LoadScene(const SceneReference& reference, bool jumpQueue = false);
    // Takes it out of the queue; a load in flight goes on.
    void CancelSceneLoad(const SceneReference& reference);
    // Its root registered.
    bool SceneIsLoaded(const SceneReference& reference) const;
    bool SceneIsLoading(const SceneReference& reference) const;
    bool SceneIsQueuedForLoading(const SceneReference& reference) const;
    // 1 when loaded, the load's progress while loading, else 0.
    float SceneLoadProgress(const SceneReference& reference) const;

    // False for the current scene, while Busy, and for a reference the scene map does not hold (an empty guid
    // included): such a navigation could never end.
    bool CanNavigateToScene(const SceneReference& reference) const;
    // Takes ownership of the elements (any may be null). Refused: destroys them and logs a warning.
    void NavigateToScene(const SceneReference& reference, SceneTransition* transitionOut, SceneTransition* transitionIn,
                         LoadingIndicator* progressIndicator, bool unloadCurrentScene, bool unloadUnusedAssets);
    // Refused: false, nothing logged, and the caller keeps the elements.
    bool TryNavigateToScene(const SceneReference& reference, SceneTransition* transitionOut,
                            SceneTransition* transitionIn, LoadingIndicator* progressIndicator, bool unloadCurrentScene,
                            bool unloadUnusedAssets);

    // Under the scene map's reference for the engine's active scene.
    void RegisterSceneController(SceneController* sceneController);
    // While a load is in flight the controller belongs to the loading scene, whatever the reference says.
    void RegisterSceneController(SceneController* sceneController, const SceneReference& reference);

    // Destroys the registered root (after its OnWillBeDestroyed) and, when asked, waits for the release of
    // unused assets. The handle may be awaited.
    Engine::RoutineHandle UnloadScene(const SceneReference& reference, bool unloadUnusedAssets = true);

protected:
    void Start() override;
    void OnApplicationQuit() override;

private:
    Engine::Routine RunLoadQueue();
    Engine::Routine RunLoadScene(SceneReference reference);
    Engine::Routine RunNavigateToScene(SceneReference reference, Engine::Ref<SceneTransition> transitionOut,
                                       Engine::Ref<SceneTransition> transitionIn, Engine::Ref<LoadingIndicator> loader,
                                       bool unloadCurrentScene, bool unloadUnusedAssets);
    Engine::Routine RunTransitionOut(Engine::Ref<SceneController> sceneController,
                                     Engine::Ref<SceneTransition> transitionOut,
                                     Engine::Ref<SceneTransition> transitionIn, Engine::Ref<LoadingIndicator> loader);
    Engine::Routine RunTransitionIn(Engine::Ref<SceneController> sceneController,
                                    Engine::Ref<SceneTransition> transitionOut,
                                    Engine::Ref<SceneTransition> transitionIn, Engine::Ref<LoadingIndicator> loader);
    Engine::Routine UnloadSceneAsync(SceneReference reference, bool unloadUnusedAssets);
    // The unload's first step: OnWillBeDestroyed, out of the registry, the root destroyed.
    void DestroyRegisteredRoot(const SceneReference& reference);
    SceneTransition* SetupTransition(SceneTransition* transition, SceneTransition::Directions direction);
    LoadingIndicator* SetupLoadingIndicator(LoadingIndicator* loader);
    bool LoadEndedWithoutRegistration(const SceneReference& reference) const;

    SceneNavigatorEvent m_OnWillNavigateToScene;
    SceneNavigatorEvent m_OnDidNavigateToScene;
    TransitionEvent m_OnSceneWillTransitionOut;
    TransitionEvent m_OnSceneDidTransitionOut;
    TransitionEvent m_OnSceneWillTransitionIn;
    TransitionEvent m_OnSceneDidTransitionIn;

    SceneReference m_CurrentScene;
    SceneReference m_PreviousScene;
    SceneReference m_TargetScene;
    std::shared_ptr<Engine::SceneLoadOperation> m_LoadOperation;
    SceneReference m_LoadOperationScene;
    States m_State = States::Ready;
    std::deque<SceneReference> m_LoadQueue;
    std::unordered_map<SceneReference, Engine::Ref<SceneController>> m_SceneControllers;
};

} // namespace PelkNavigation

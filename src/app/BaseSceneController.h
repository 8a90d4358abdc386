#pragma once

#include "src/core/scenes/SceneReference.h"
#include "src/navigation/LoadingIndicator.h"
#include "src/navigation/SceneController.h"
#include "src/navigation/SceneTransition.h"
#include "src/touch/ISingleTouchObserver.h"

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkApp {

// The root controller of the shell's scenes: sets the app's frame rate when it wakes, takes touches as a
// single-touch observer while enabled (unless told not to), preloads its next scene and navigates there with
// its optional transition and loading-indicator templates.
class BaseSceneController : public PelkNavigation::SceneController, public PelkTouch::ISingleTouchObserver {
    ENGINE_TYPE_ACCESS(BaseSceneController);

public:
    using SceneReference = PelkCore::Scenes::SceneReference;

    int TargetFrameRate() const { return m_TargetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_TargetFrameRate = framesPerSecond; }
    // A new value of these three registers with the touch dispatcher again (or removes, without touches).
    bool ReceiveTouches() const { return m_ReceiveTouches; }
    void SetReceiveTouches(bool receive);
    bool PassTouchesThrough() const { return m_PassTouchesThrough; }
    void SetPassTouchesThrough(bool passThrough);
    int TouchPriority() const { return m_TouchPriority; }
    void SetTouchPriority(int priority);
    const SceneReference& NextScene() const { return m_NextScene; }
    void SetNextScene(SceneReference scene) { m_NextScene = std::move(scene); }
    const std::string& NextSceneName() const { return m_NextSceneName; }
    bool ShouldPreloadNextScene() const { return m_ShouldPreloadNextScene; }
    void SetShouldPreloadNextScene(bool preload) { m_ShouldPreloadNextScene = preload; }
    // Templates that carry a loading indicator / a scene transition on their root; anything else stores null.
    const Engine::Asset<Engine::GameObject>& CustomLoader() const { return m_CustomLoader; }
    void SetCustomLoader(Engine::Asset<Engine::GameObject> loader);
    const Engine::Asset<Engine::GameObject>& CustomTransition() const { return m_CustomTransition; }
    void SetCustomTransition(Engine::Asset<Engine::GameObject> transition);

    // Queues NextScene for loading when asked to and the navigator exists.
    void PreloadNextScene();
    bool NavigateToNextScene() { return NavigateToScene(m_NextScene); }
    // False without a navigator or when it refuses; otherwise a navigation with fresh copies of the authored
    // templates (one transition out, a separate one in), unloading this scene and the unused assets.
    bool NavigateToScene(const SceneReference& scene);
    // The same test, then a navigation with the given elements (taken over only when it goes ahead).
    bool NavigateToScene(const SceneReference& scene, PelkNavigation::SceneTransition* transitionOut,
                         PelkNavigation::SceneTransition* transitionIn, PelkNavigation::LoadingIndicator* loader,
                         bool unloadCurrentScene);

    // The master volume, through the audio manager when there is one.
    static void FadeMasterVolumeIn(float duration = 1.0f);
    static void FadeMasterVolumeOut(float duration = 0.5f);

    // The authoring inspector greys out the touch fields of a controller that takes no touches.
    static bool ReceiveTouchesIsDisabled(const BaseSceneController* controller);

    bool OnTouchBegan(PelkTouch::Touch& touch) override;
    void OnTouchMoved(PelkTouch::Touch& touch) override;
    void OnTouchEnded(PelkTouch::Touch& touch) override;
    void OnTouchCancelled(PelkTouch::Touch& touch) override;

    // The authoring defaults.
    virtual void Reset();
    void OnWillBeDestroyed() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // With the touch dispatcher, when it exists.
    void AddToTouchDispatcher();
    void RemoveFromTouchDispatcher();

private:
    void SynchroniseTouches();
    template <class T> T* InstantiateFrom(const Engine::Asset<Engine::GameObject>& original) const;

    int m_TargetFrameRate = 60;
    bool m_ReceiveTouches = true;
    bool m_PassTouchesThrough = false;
    int m_TouchPriority = 0;
    SceneReference m_NextScene;
    std::string m_NextSceneName;
    bool m_ShouldPreloadNextScene = false;
    Engine::Asset<Engine::GameObject> m_CustomLoader;
    Engine::Asset<Engine::GameObject> m_CustomTransition;
};

} // namespace PelkApp

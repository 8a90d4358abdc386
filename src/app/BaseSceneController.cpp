/*
 * Gives a scene's root controller its frame rate, touch registration, preloading and navigation.
 * Awake() applies the frame rate and enables the back key, OnEnable() and OnDisable() add and
 * remove the touch observer, and Start() queues the next scene. The touch setters go through
 * SynchroniseTouches(), so that a change made while the controller is enabled reaches the
 * dispatcher. Both NavigateToScene() overloads ask the navigator first and go ahead only when it
 * agrees.
 */
#include "src/app/BaseSceneController.h"

#include "src/app/BackButtonController.h"
#include "src/audio/AudioManager.h"
#include "src/navigation/SceneNavigator.h"
#include "src/touch/TouchDispatcher.h"

#include "engine/core/Application.h"
#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::BaseSceneController, "PelkApp.BaseSceneController") {
    type.Base<PelkNavigation::SceneController>()
        .Field("TargetFrameRate", &Self::m_TargetFrameRate)
        .Field("ReceiveTouches", &Self::m_ReceiveTouches)
        .Field("PassTouchesThrough", &Self::m_PassTouchesThrough)
        .Field("TouchPriority", &Self::m_TouchPriority)
        .Field("NextScene", &Self::m_NextScene)
        .Field("NextSceneName", &Self::m_NextSceneName)
        .Field("ShouldPreloadNextScene", &Self::m_ShouldPreloadNextScene)
        .Field("CustomLoader", &Self::m_CustomLoader)
        .Field("CustomTransition", &Self::m_CustomTransition);
}

namespace PelkApp {

using PelkNavigation::SceneNavigator;

void BaseSceneController::Awake() {
    SceneController::Awake();
    // The field is read here, while SetTargetFrameRate() on this class only stores it, so a value
    // has to be in place before Awake() to take effect.
    Engine::Application::SetTargetFrameRate(m_TargetFrameRate);
    // Null is possible here once the application is quitting.
    if (BackButtonController* backButton = BackButtonController::Instance()) backButton->SetShouldEnable(true);
}

void BaseSceneController::OnEnable() {
    if (m_ReceiveTouches) AddToTouchDispatcher();
}

void BaseSceneController::OnDisable() {
    // With touches off there is nothing to remove, because SetReceiveTouches(false) has already
    // taken the observer out.
    if (m_ReceiveTouches) RemoveFromTouchDispatcher();
}

void BaseSceneController::Start() {
    PreloadNextScene();
}

void BaseSceneController::Reset() {
    // A default-constructed controller supplies the header's member initialisers, such as 60
    // frames per second and priority 0, so the defaults are written in one place. The next scene
    // and both templates are not reset.
    const BaseSceneController initial;
    m_TargetFrameRate = initial.m_TargetFrameRate;
    m_ReceiveTouches = initial.m_ReceiveTouches;
    m_PassTouchesThrough = initial.m_PassTouchesThrough;
    m_TouchPriority = initial.m_TouchPriority;
    m_ShouldPreloadNextScene = initial.m_ShouldPreloadNextScene;
}

void BaseSceneController::OnWillBeDestroyed() {
    // Removes the observer whatever the touch flag says, and before the base teardown, so the
    // dispatcher is not left with a pointer to this controller.
    RemoveFromTouchDispatcher();
    SceneController::OnWillBeDestroyed();
}

void BaseSceneController::SetReceiveTouches(bool receive) {
    // An unchanged value returns early, which spares the dispatcher a repeated registration.
    if (m_ReceiveTouches == receive) return;
    m_ReceiveTouches = receive;
    SynchroniseTouches();
}

void BaseSceneController::SetPassTouchesThrough(bool passThrough) {
    if (m_PassTouchesThrough == passThrough) return;
    m_PassTouchesThrough = passThrough;
    SynchroniseTouches();
}

void BaseSceneController::SetTouchPriority(int priority) {
    if (m_TouchPriority == priority) return;
    m_TouchPriority = priority;
    SynchroniseTouches();
}

// A controller that is not enabled registers when it is.
void BaseSceneController::SynchroniseTouches() {
    // A changed priority or pass-through value travels to the dispatcher as an argument of this
    // Add(), which also runs when the controller is already registered.
    if (m_ReceiveTouches && IsActiveAndEnabled())
        AddToTouchDispatcher();
    else
        RemoveFromTouchDispatcher();
}

void BaseSceneController::AddToTouchDispatcher() {
    // The last argument is the inverse of the field: the default, PassTouchesThrough false, passes
    // true. The cast selects the observer base of this multiply inherited class, and
    // RemoveFromTouchDispatcher() uses the same cast so that both calls hand over the same
    // pointer.
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Instance())
        dispatcher->Add(static_cast<PelkTouch::ISingleTouchObserver*>(this), m_TouchPriority, !m_PassTouchesThrough);
}

void BaseSceneController::RemoveFromTouchDispatcher() {
    if (PelkTouch::TouchDispatcher* dispatcher = PelkTouch::TouchDispatcher::Existing())
        dispatcher->Remove(static_cast<PelkTouch::ISingleTouchObserver*>(this));
}

void BaseSceneController::SetCustomLoader(Engine::Asset<Engine::GameObject> loader) {
    // The condition is evaluated before the move, so the component test still sees the full
    // reference. A rejected template clears the stored one instead of leaving the earlier template
    // in place.
    m_CustomLoader = loader && loader->GetComponent<PelkNavigation::LoadingIndicator>() ? std::move(loader) : nullptr;
}

void BaseSceneController::SetCustomTransition(Engine::Asset<Engine::GameObject> transition) {
    m_CustomTransition =
        transition && transition->GetComponent<PelkNavigation::SceneTransition>() ? std::move(transition) : nullptr;
}

void BaseSceneController::PreloadNextScene() {
    if (!m_ShouldPreloadNextScene) return;
    if (SceneNavigator* navigator = SceneNavigator::Instance()) navigator->LoadScene(m_NextScene);
}

// A copy named as its template and inactive (the navigator shows it when its turn comes); null without one.
template <class T> T* BaseSceneController::InstantiateFrom(const Engine::Asset<Engine::GameObject>& original) const {
    // Testing the template before instantiating means that one without the component leaves no
    // stray copy behind.
    if (!original || !original->GetComponent<T>()) return nullptr;
    Engine::GameObject* instance = Engine::Object::Instantiate(original.get());
    instance->SetName(original->Name());
    instance->SetActive(false);
    return instance->GetComponent<T>();
}

bool BaseSceneController::NavigateToScene(const SceneReference& scene) {
    SceneNavigator* navigator = SceneNavigator::Instance();
    // Asked before any copy is made, so a refusal leaves no inactive transition or loader objects
    // in the scene.
    if (!navigator || !navigator->CanNavigateToScene(scene)) return false;
    auto* transitionOut = InstantiateFrom<PelkNavigation::SceneTransition>(m_CustomTransition);
    auto* transitionIn = InstantiateFrom<PelkNavigation::SceneTransition>(m_CustomTransition);
    auto* loader = InstantiateFrom<PelkNavigation::LoadingIndicator>(m_CustomLoader);
    navigator->NavigateToScene(scene, transitionOut, transitionIn, loader, true, true);
    return true;
}

bool BaseSceneController::NavigateToScene(const SceneReference& scene, PelkNavigation::SceneTransition* transitionOut,
                                          PelkNavigation::SceneTransition* transitionIn,
                                          PelkNavigation::LoadingIndicator* loader, bool unloadCurrentScene) {
    SceneNavigator* navigator = SceneNavigator::Instance();
    if (!navigator || !navigator->CanNavigateToScene(scene)) return false;
    navigator->NavigateToScene(scene, transitionOut, transitionIn, loader, unloadCurrentScene, true);
    return true;
}

void BaseSceneController::FadeMasterVolumeIn(float duration) {
    if (PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance()) manager->FadeVolume(0, 1, duration);
}

void BaseSceneController::FadeMasterVolumeOut(float duration) {
    if (PelkAudio::AudioManager* manager = PelkAudio::AudioManager::Instance()) manager->FadeVolume(-1, 0, duration);
}

bool BaseSceneController::ReceiveTouchesIsDisabled(const BaseSceneController* controller) {
    // A null controller gives false, so its fields are not greyed out.
    return controller && !controller->m_ReceiveTouches;
}

bool BaseSceneController::OnTouchBegan(PelkTouch::Touch&) {
    // The default answers false and the other three handlers are empty; a subclass overrides them
    // to react to touches.
    return false;
}

void BaseSceneController::OnTouchMoved(PelkTouch::Touch&) {}

void BaseSceneController::OnTouchEnded(PelkTouch::Touch&) {}

void BaseSceneController::OnTouchCancelled(PelkTouch::Touch&) {}

} // namespace PelkApp

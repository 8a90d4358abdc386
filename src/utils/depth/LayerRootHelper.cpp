/*
 * Switches the process-wide layer registration flag on and off around scene navigation and content
 * activation, and rebuilds the listed root layers when their own scene comes in. Two file-level
 * booleans, shared by the helpers and the static content hooks, record who set the flag. Awake
 * subscribes to the navigator's two transition events: the way out sets the flag, the way in
 * clears it and refreshes the trees. A navigation that brings no way in is covered twice, by
 * LateUpdate while the helper lives and by a routine on the navigator after it is destroyed.
 */
#include "src/utils/depth/LayerRootHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"
#include "engine/routine/NextFrame.h"
#include "src/navigation/SceneController.h"
#include "src/navigation/SceneNavigator.h"
#include "src/utils/depth/Layer.h"

ENGINE_TYPE(PelkUtils::Depth::LayerRootHelper, "PelkUtils.Depth.LayerRootHelper") {
    type.Base<Engine::Behaviour>().Field("m_RootLayers", &Self::m_RootLayers).Method("Reset", &Self::Reset);
}

namespace PelkUtils::Depth {

namespace {

// Who holds the registration flag: a transition (cleared when the navigation is over) or content activation
// (cleared by its deactivation hook).
bool s_SetByTransition = false;
bool s_SetByContent = false;

void ResetFlagOwners() {
    s_SetByTransition = false;
    s_SetByContent = false;
}
ENGINE_STATIC_RESET(ResetFlagOwners);

PelkNavigation::SceneNavigator* ExistingNavigator() {
    return Engine::Object::FindObjectOfType<PelkNavigation::SceneNavigator>(true);
}

// Run on the navigator when the helper that set the flag for a transition is gone: once the navigation is
// over, a flag no helper cleared is stale.
Engine::Routine ClearWhenReady(Engine::Ref<PelkNavigation::SceneNavigator> navigator) {
    // The reference is tested before every IsBusy call, because the navigator can go away during a
    // wait.
    while (navigator && navigator->IsBusy())
        co_await Engine::NextFrame();
    // During the wait another helper may have cleared the flag, or content activation may have
    // claimed it; then it is left alone.
    if (s_SetByTransition && !s_SetByContent) {
        s_SetByTransition = false;
        Layer::SetIsLayerRegistrationDisabled(false);
    }
}

} // namespace

void LayerRootHelper::ResetStatics() {
    ResetFlagOwners();
}

// The two connections are not copied, so a clone starts unsubscribed and makes its own in Awake.
LayerRootHelper::LayerRootHelper(const LayerRootHelper& other)
    : Engine::Behaviour(other), m_RootLayers(other.m_RootLayers), m_SceneController(other.m_SceneController) {}

void LayerRootHelper::SetByTransition() {
    s_SetByTransition = true;
    Layer::SetIsLayerRegistrationDisabled(true);
}

PelkNavigation::SceneController* LayerRootHelper::OwnSceneController() {
    if (!m_SceneController) m_SceneController = GetComponentInParent<PelkNavigation::SceneController>(true);
    return m_SceneController.Get();
}

void LayerRootHelper::Subscribe() {
    // Dropping the old connections first keeps a repeated call from staying bound to an earlier
    // navigator, even when none is found now.
    Unsubscribe();
    PelkNavigation::SceneNavigator* navigator = ExistingNavigator();
    if (!navigator) return;
    m_OutConnection = navigator->OnSceneWillTransitionOut().Add(this, &LayerRootHelper::OnWillTransitionOut);
    m_InConnection = navigator->OnSceneWillTransitionIn().Add(this, &LayerRootHelper::OnWillTransitionIn);
}

void LayerRootHelper::Unsubscribe() {
    m_OutConnection.Disconnect();
    m_InConnection.Disconnect();
}

void LayerRootHelper::Awake() {
    Subscribe();
    // A helper that wakes in the middle of a navigation may have missed the way-out event, so it
    // sets the flag itself.
    if (PelkNavigation::SceneNavigator* navigator = ExistingNavigator(); navigator && navigator->IsBusy())
        SetByTransition();
}

void LayerRootHelper::OnDestroy() {
    Unsubscribe();
    if (!s_SetByTransition) return;
    if (PelkNavigation::SceneNavigator* navigator = ExistingNavigator();
        navigator && navigator->GetGameObject()->ActiveInHierarchy())
        navigator->StartRoutine(ClearWhenReady(Engine::Ref<PelkNavigation::SceneNavigator>(navigator)));
}

void LayerRootHelper::LateUpdate() {
    // A navigation that ended without bringing this scene in again (it failed) leaves the flag set.
    if (!s_SetByTransition || s_SetByContent || !Layer::IsLayerRegistrationDisabled()) return;
    // The flag tests above come first because this runs every frame and the object search is
    // needed only while a transition's flag is pending.
    PelkNavigation::SceneNavigator* navigator = ExistingNavigator();
    if (!navigator || !navigator->IsBusy()) EnableCascadingUpdates();
}

void LayerRootHelper::OnWillTransitionOut(PelkNavigation::SceneController* controller,
                                          PelkNavigation::SceneTransition*) {
    // The null test matters: without a controller of its own the helper would otherwise match a
    // null one. The same holds for the way in.
    if (controller && controller == OwnSceneController()) SetByTransition();
}

void LayerRootHelper::OnWillTransitionIn(PelkNavigation::SceneController* controller,
                                         PelkNavigation::SceneTransition*) {
    if (controller && controller == OwnSceneController()) EnableCascadingUpdates();
}

void LayerRootHelper::EnableCascadingUpdates() {
    // A second call finds the flag clear and returns, so one transition does not rebuild the trees
    // twice.
    if (!Layer::IsLayerRegistrationDisabled()) return;
    Layer::SetIsLayerRegistrationDisabled(false);
    s_SetByTransition = false;
    s_SetByContent = false;
    for (const auto& layer : m_RootLayers)
        if (Layer* root = layer.Get()) Layer::RefreshTree(root);
}

// Records no owner, so by itself this is not undone by LateUpdate or OnDestroy;
// EnableCascadingUpdates or the deactivation hook clears it.
void LayerRootHelper::DisableCascadingUpdates() {
    Layer::SetIsLayerRegistrationDisabled(true);
}

void LayerRootHelper::OnProjectNavigatorWillActivateContent() {
    // While this is set, LateUpdate and ClearWhenReady leave the flag alone, but the scene's own
    // way in still clears it.
    s_SetByContent = true;
    Layer::SetIsLayerRegistrationDisabled(true);
}

void LayerRootHelper::OnProjectNavigatorDidDeactivateContent() {
    s_SetByContent = false;
    s_SetByTransition = false;
    Layer::SetIsLayerRegistrationDisabled(false);
}

void LayerRootHelper::Reset() {
    Engine::Transform* root = GetTransform()->Root();
    Engine::Transform* layers = root->Find("Layers");
    if (!layers) return;
    // Without a "Layers" child that carries a Layer, the present list stays as it is.
    if (Layer* layer = layers->GetGameObject()->GetComponent<Layer>()) m_RootLayers = {Engine::Ref<Layer>(layer)};
}

} // namespace PelkUtils::Depth

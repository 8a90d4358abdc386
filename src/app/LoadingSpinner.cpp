/*
 * Builds the loading spinner from a template and ties its visibility to the scene transitions.
 * Create hands out an inactive instance, OnSceneDidTransitionOut activates it and starts the
 * animation, and OnSceneWillTransitionIn deactivates it again. In between, Update writes the
 * progress text from UpdateProgressImpl. The animator and the text are optional, and each use
 * checks for them.
 */
#include "src/app/LoadingSpinner.h"

#include "src/core/resources/ResourceReference.h"
#include "src/core/resources/ResourceReferenceLoader.h"
#include "src/mesh/MeshAnimator.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Text.h"

ENGINE_TYPE(PelkApp::LoadingSpinner, "PelkApp.LoadingSpinner") {
    type.Base<PelkNavigation::LoadingIndicator>().Field("SkipIfProgressIsBeyond", &Self::SkipIfProgressIsBeyond);
}

namespace PelkApp {

LoadingSpinner* LoadingSpinner::Create() {
    PelkCore::Resources::ResourceReference reference;
    reference.SetGuid(TemplateGuid);
    auto request = PelkCore::Resources::ResourceReferenceLoader::Load<Engine::GameObject>(&reference);
    const std::string error = request->Error();
    Engine::Asset<Engine::GameObject> original = request->AssetAs<Engine::GameObject>();
    // Either sign of failure is enough: an error text, or no asset even though no error was given.
    // The second case gets a message of its own, so the log is not left with an empty line.
    if (!error.empty() || !original) {
        Engine::Log::Error(error.empty() ? "[LoadingSpinner] The spinner template did not load." : error);
        return nullptr;
    }
    Engine::GameObject* instance = Engine::Object::Instantiate(original.get());
    instance->SetName(original->Name());
    // Keeps the new spinner out of sight until the outgoing scene has gone.
    instance->SetActive(false);
    // The result is null both when the copy has no loading indicator and when it has one of
    // another type.
    auto* spinner = dynamic_cast<LoadingSpinner*>(instance->GetComponent<PelkNavigation::LoadingIndicator>());
    if (!spinner) {
        Engine::Log::Error("[LoadingSpinner] The spinner template holds no LoadingSpinner.");
        // The copy already exists at this point, so it is destroyed instead of being left behind
        // inactive with no one holding it.
        Engine::Object::Destroy(instance);
    }
    return spinner;
}

PelkMesh::MeshAnimator* LoadingSpinner::Animator() {
    if (!m_Animator) m_Animator = GetComponentInChildren<PelkMesh::MeshAnimator>(true);
    return m_Animator.Get();
}

Engine::UI::Text* LoadingSpinner::ProgressText() {
    if (!m_ProgressText) m_ProgressText = GetComponentInChildren<Engine::UI::Text>(true);
    return m_ProgressText.Get();
}

bool LoadingSpinner::IsProgressTextEnabled() {
    Engine::UI::Text* text = ProgressText();
    return text && text->Enabled();
}

void LoadingSpinner::SetIsProgressTextEnabled(bool enabled) {
    if (Engine::UI::Text* text = ProgressText()) text->SetEnabled(enabled);
}

void LoadingSpinner::OnSceneDidTransitionOut(PelkNavigation::SceneController* controller,
                                             PelkNavigation::SceneTransition* transition) {
    LoadingIndicator::OnSceneDidTransitionOut(controller, transition);
    GetGameObject()->SetActive(true);
    PelkMesh::MeshAnimator* animator = Animator();
    // Activating the own object is not enough when a parent is inactive, so the animator plays
    // only if its object is really active in the hierarchy.
    if (animator && animator->GetGameObject()->ActiveInHierarchy()) animator->Play();
}

void LoadingSpinner::OnSceneWillTransitionIn(PelkNavigation::SceneController* controller,
                                             PelkNavigation::SceneTransition* transition) {
    LoadingIndicator::OnSceneWillTransitionIn(controller, transition);
    GetGameObject()->SetActive(false);
}

void LoadingSpinner::Update() {
    // Checked first, so a text set by other code stays. A supplied 42 is shown as "42%"; the
    // number is not clamped.
    if (!UpdateProgressImpl) return;
    if (Engine::UI::Text* text = ProgressText()) text->SetText(Engine::Format("{0}%", UpdateProgressImpl()));
}

} // namespace PelkApp

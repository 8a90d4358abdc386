#pragma once

#include "src/navigation/LoadingIndicator.h"

#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <functional>

namespace Engine::UI {
class Text;
}

namespace PelkMesh {
class MeshAnimator;
}

namespace PelkApp {

// The app's loading indicator: a looping mesh animation with an optional percentage text. It shows itself once
// the outgoing scene has transitioned out and hides when the next scene begins its transition in.
class LoadingSpinner : public PelkNavigation::LoadingIndicator {
    ENGINE_TYPE_ACCESS(LoadingSpinner);

public:
    static constexpr const char* TemplateGuid = "b83dfc0a5ad994b9d9f343a791779993";

    // An inactive copy of the app's spinner template, named as the template. Null when the template cannot be
    // loaded (the loader's error is logged) or holds no spinner.
    static LoadingSpinner* Create();

    // Supplies the percentage shown each frame; none leaves the text as it is.
    std::function<int()> UpdateProgressImpl;
    // Authoring only.
    float SkipIfProgressIsBeyond = 0.66f;

    // False, and setting does nothing, when there is no text.
    bool IsProgressTextEnabled();
    void SetIsProgressTextEnabled(bool enabled);

    // The first among the children, found on first use.
    PelkMesh::MeshAnimator* Animator();
    Engine::UI::Text* ProgressText();

    void OnSceneDidTransitionOut(PelkNavigation::SceneController* controller,
                                 PelkNavigation::SceneTransition* transition) override;
    void OnSceneWillTransitionIn(PelkNavigation::SceneController* controller,
                                 PelkNavigation::SceneTransition* transition) override;

protected:
    void Update() override;

private:
    Engine::Ref<PelkMesh::MeshAnimator> m_Animator;
    Engine::Ref<Engine::UI::Text> m_ProgressText;
};

} // namespace PelkApp

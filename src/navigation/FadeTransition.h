#pragma once

#include "src/navigation/FadeTransitionVeil.h"
#include "src/navigation/SceneTransition.h"

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace PelkNavigation {

// Fades a full-screen veil over everything, drawn by a camera of its own above the scene's cameras. Out fades
// the veil in (0 to 1) and hides the outgoing root when it has covered the screen; In starts covered and fades
// out after showing the incoming root.
class FadeTransition : public SceneTransition {
    ENGINE_TYPE_ACCESS(FadeTransition);

public:
    // Resource guid of the app's fade template.
    static constexpr const char* TemplateGuid = "e351f7bdd660e4972aca465aecbb0b37";

    // An instance of the fade template, active and with the engine's name; null (logged) when there is none.
    static FadeTransition* Create();

    const Engine::Asset<Engine::Material>& Material() const { return m_Material; }
    void SetMaterial(Engine::Asset<Engine::Material> material) { m_Material = std::move(material); }

    // Made on first use.
    Engine::Camera* Camera();
    FadeTransitionVeil* Veil();

    Engine::Routine Run() override;
    void OnSceneDidTransitionOut(SceneController* sceneController, SceneTransition* transition) override;
    void OnSceneWillTransitionIn(SceneController* sceneController, SceneTransition* transition) override;

protected:
    void Start() override;

private:
    Engine::Asset<Engine::Material> m_Material;
    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<FadeTransitionVeil> m_Veil;
};

} // namespace PelkNavigation

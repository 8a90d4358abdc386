#pragma once

#include "src/core/scenes/SceneReference.h"
#include "src/navigation/ISceneTransitionObserver.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkNavigation {

// The root component of a scene. It registers the scene with the navigator when it wakes; from then on the
// navigator decides when the root is active. Subclasses that override Awake call the base.
class SceneController : public Engine::Behaviour, public ISceneTransitionObserver {
    ENGINE_TYPE_ACCESS(SceneController);

public:
    // Set by the navigator at registration.
    const PelkCore::Scenes::SceneReference& Scene() const { return m_Scene; }
    void SetScene(PelkCore::Scenes::SceneReference scene) { m_Scene = std::move(scene); }

    Engine::GameObject* Content() const { return GetGameObject(); }
    Engine::Transform* Transform() const { return GetTransform(); }

    // Polled once per frame by the navigator after it activated the root; false holds the navigation with the
    // screen covered.
    virtual bool IsReady() const { return true; }
    // Just before the navigator destroys the root on unload.
    virtual void OnWillBeDestroyed() {}

    void OnSceneWillTransitionOut(SceneController*, SceneTransition*) override {}
    void OnSceneDidTransitionOut(SceneController*, SceneTransition*) override {}
    void OnSceneWillTransitionIn(SceneController*, SceneTransition*) override {}
    void OnSceneDidTransitionIn(SceneController*, SceneTransition*) override {}

    // With the navigator, unless the application is quitting (then the controller stays unregistered).
    void RegisterWithSceneNavigator();

protected:
    void Awake() override;

private:
    PelkCore::Scenes::SceneReference m_Scene;
};

} // namespace PelkNavigation

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/ScopedConnection.h"
#include "engine/data/TypeDeclaration.h"

#include <vector>

namespace PelkNavigation {
class SceneController;
class SceneNavigator;
class SceneTransition;
} // namespace PelkNavigation

namespace PelkUtils::Depth {

class Layer;

// Sits on a scene's root: switches the layer trees' incremental upkeep off (the process-wide registration
// flag) while its scene transitions, and rebuilds its root layers in one pass when the scene comes in.
//
// A flag set for a transition never outlives the navigation: when the navigator is ready again and the
// flag is still set by a transition (the navigation failed, or the next scene has no helper), it is
// cleared, with a rebuild where a helper is still there to do it. A flag set by content activation stays.
class LayerRootHelper : public Engine::Behaviour {
    ENGINE_TYPE_ACCESS(LayerRootHelper);

public:
    LayerRootHelper() = default;
    LayerRootHelper(const LayerRootHelper& other);

    // Clears the flag and rebuilds every non-empty root layer; nothing when the flag is clear.
    void EnableCascadingUpdates();
    void DisableCascadingUpdates();
    static void OnProjectNavigatorWillActivateContent();
    static void OnProjectNavigatorDidDeactivateContent();

    // The authoring reset: a child "Layers" of the hierarchy's root that carries a Layer becomes the only
    // root layer.
    void Reset();

    const std::vector<Engine::Ref<Layer>>& RootLayers() const { return m_RootLayers; }
    void SetRootLayers(std::vector<Engine::Ref<Layer>> layers) { m_RootLayers = std::move(layers); }

    // Every new engine starts with the flag's owners cleared.
    static void ResetStatics();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    PelkNavigation::SceneController* OwnSceneController();
    void OnWillTransitionOut(PelkNavigation::SceneController* controller, PelkNavigation::SceneTransition*);
    void OnWillTransitionIn(PelkNavigation::SceneController* controller, PelkNavigation::SceneTransition*);
    void Subscribe();
    void Unsubscribe();
    static void SetByTransition();

    std::vector<Engine::Ref<Layer>> m_RootLayers;
    Engine::Ref<PelkNavigation::SceneController> m_SceneController;
    Engine::ScopedConnection m_OutConnection;
    Engine::ScopedConnection m_InConnection;
};

} // namespace PelkUtils::Depth

#pragma once

#include "src/game/interactive/IInteractiveObjectAction.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace Engine {
class Transform;
}
namespace PelkMesh {
class MeshAnimator;
class MeshAnimatorMultiplexer;
} // namespace PelkMesh

namespace Aerivo::Interactive {

// Switches the object's multiplexer to its go-to animation (unless it already shows it) and, when a return
// animation is set, back to that one from its first frame once the go-to animation has stopped playing.
class InteractiveObjectPlayAnimationAction : public Engine::Behaviour, public IInteractiveObjectAction {
public:
    // The authored multiplexer, else the first on this object or among its children.
    PelkMesh::MeshAnimatorMultiplexer* Multiplexer();
    PelkMesh::MeshAnimator* GoToAnimation() const { return m_GoToAnimation.Get(); }
    PelkMesh::MeshAnimator* ReturnToAnimation() const { return m_ReturnToAnimation.Get(); }
    void SetAnimations(PelkMesh::MeshAnimator* goTo, PelkMesh::MeshAnimator* returnTo) {
        m_GoToAnimation = goTo;
        m_ReturnToAnimation = returnTo;
    }
    Engine::Transform* Transform();

    void Execute() override;
    void Execute(Flying::PlaneController* planeController) override;

private:
    ENGINE_TYPE_ACCESS(InteractiveObjectPlayAnimationAction);

    Engine::Routine ReturnWhenDone();

    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Multiplexer;
    Engine::Ref<PelkMesh::MeshAnimator> m_GoToAnimation;
    Engine::Ref<PelkMesh::MeshAnimator> m_ReturnToAnimation;
    Engine::Ref<Engine::Transform> m_Transform;
};

} // namespace Aerivo::Interactive

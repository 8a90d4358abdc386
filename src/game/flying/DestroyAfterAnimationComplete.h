#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkMesh {
class MeshAnimator;
}

namespace Aerivo::Flying {

// A one-off effect: plays its mesh animation when it starts and removes its object once the animation no longer
// plays (a looping one therefore keeps it).
class DestroyAfterAnimationComplete : public Engine::Behaviour {
public:
    // The one on this object, else the first among its children; looked up again while none is found.
    PelkMesh::MeshAnimator* Animator();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    ENGINE_TYPE_ACCESS(DestroyAfterAnimationComplete);

    Engine::Ref<PelkMesh::MeshAnimator> m_Animator;
};

} // namespace Aerivo::Flying

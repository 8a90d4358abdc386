#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkMesh {
class MeshAnimatorMultiplexer;
}
namespace Aerivo::Interactive {
class InteractiveObjectRotateOnCollision;
}

namespace Aerivo {

// Switches a spinning object's animation between idle, spin-up, spinning and spin-down as its spin starts and stops.
class RelativeToRotationAnimationController : public Engine::Behaviour {
public:
    static constexpr const char* ANIMATION_IDLE = "Idle";
    static constexpr const char* ANIMATION_IN = "In";
    static constexpr const char* ANIMATION_LOOP = "Loop";
    static constexpr const char* ANIMATION_OUT = "Out";

    PelkMesh::MeshAnimatorMultiplexer* Multiplexer() const { return m_Multiplexer.Get(); }
    void SetMultiplexer(PelkMesh::MeshAnimatorMultiplexer* multiplexer);
    // The spinner on this object, cached on first use.
    Interactive::InteractiveObjectRotateOnCollision* Rotator();

protected:
    void Update() override;

private:
    ENGINE_TYPE_ACCESS(RelativeToRotationAnimationController);

    void Play(const char* key);

    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Multiplexer;
    Engine::Ref<Interactive::InteractiveObjectRotateOnCollision> m_Rotator;
};

} // namespace Aerivo

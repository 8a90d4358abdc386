#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

#include <string>

namespace PelkMesh {
class MeshAnimatorMultiplexer;
}

namespace Aerivo::Interactive {

// Plays the animation named AnimationName on the object's multiplexer when any plane collider enters its trigger.
class PlayAnimationTrigger : public Engine::Behaviour {
public:
    // The authored multiplexer, else the one on this object.
    PelkMesh::MeshAnimatorMultiplexer* Multiplexer();
    const std::string& AnimationName() const { return m_AnimationName; }
    void SetAnimationName(std::string name) { m_AnimationName = std::move(name); }

protected:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    ENGINE_TYPE_ACCESS(PlayAnimationTrigger);

    Engine::Ref<PelkMesh::MeshAnimatorMultiplexer> m_Multiplexer;
    std::string m_AnimationName = "Idle";
};

} // namespace Aerivo::Interactive

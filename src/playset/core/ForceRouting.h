#pragma once

#include "src/playset/core/IForceable.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/data/TypeDeclaration.h"

namespace PelkPlayset::Core {

// Forwards a force to an authored component that takes forces.
class ForceRouting : public Engine::Behaviour {
public:
    // The target as IForceable; null when it is missing or takes no forces.
    IForceable* Target() const;
    void SetTarget(Engine::Component* target) { m_Target = target; }

    void ApplyForce(Engine::Vector2 force);

private:
    ENGINE_TYPE_ACCESS(ForceRouting);

    Engine::Ref<Engine::Component> m_Target;
};

} // namespace PelkPlayset::Core

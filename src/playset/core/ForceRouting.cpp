/*
 * Passes a force on to m_Target, which is held as a plain component, so a dynamic_cast on each
 * call decides whether it takes forces; if not, the force is dropped.
 */
#include "src/playset/core/ForceRouting.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::ForceRouting, "PelkPlayset.Core.ForceRouting") {
    type.Base<Engine::Behaviour>().Field("m_Target", &Self::m_Target);
}

namespace PelkPlayset::Core {

IForceable* ForceRouting::Target() const {
    return dynamic_cast<IForceable*>(m_Target.Get());
}

void ForceRouting::ApplyForce(Engine::Vector2 force) {
    if (IForceable* target = Target()) target->ApplyForce(force);
}

} // namespace PelkPlayset::Core

/*
 * Supplies the scaleable that the shared distance spring works on and registers the spring's
 * settings.
 */
#include "src/playset/core/ScaleSpring.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::ScaleSpring, "PelkPlayset.Core.ScaleSpring") {
    type.Base<Engine::Behaviour>()
        .Field("m_Scaleable", &Self::m_Scaleable)
        .Field("m_Stiffness", &Self::m_Stiffness)
        .Field("m_Damping", &Self::m_Damping)
        .Field("m_RestOffset", &Self::m_RestOffset)
        .Field("m_ScaleLimit", &Self::m_ScaleLimit);
}

namespace PelkPlayset::Core {

Core::Scaleable* ScaleSpring::Scaleable() {
    // A search that finds nothing leaves the reference empty, so the next call searches again.
    if (!m_Scaleable) m_Scaleable = GetComponentInParent<Core::Scaleable>(true);
    return m_Scaleable.Get();
}

} // namespace PelkPlayset::Core

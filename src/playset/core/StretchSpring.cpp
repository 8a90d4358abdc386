/*
 * Supplies the stretchable that the shared distance spring works on and registers the spring's
 * settings.
 */
#include "src/playset/core/StretchSpring.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkPlayset::Core::StretchSpring, "PelkPlayset.Core.StretchSpring") {
    type.Base<Engine::Behaviour>()
        .Field("m_Stretchable", &Self::m_Stretchable)
        .Field("m_Stiffness", &Self::m_Stiffness)
        .Field("m_Damping", &Self::m_Damping)
        .Field("m_RestOffset", &Self::m_RestOffset)
        .Field("m_StretchLimit", &Self::m_StretchLimit);
}

namespace PelkPlayset::Core {

Core::Stretchable* StretchSpring::Stretchable() {
    // An authored reference is used as it is; otherwise the search result is kept, and an empty
    // result is searched for again.
    if (!m_Stretchable) m_Stretchable = GetComponentInParent<Core::Stretchable>(true);
    return m_Stretchable.Get();
}

} // namespace PelkPlayset::Core

/*
 * Registers the authored layout sizes, the ignore flag and the priority with the type system, on
 * top of what Behaviour registers.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

// Each field has its own string name, which stays the same when the member is renamed.
ENGINE_TYPE(Engine::UI::LayoutElement, "Engine.UI.LayoutElement") {
    type.Base<Engine::Behaviour>()
        .Field("m_IgnoreLayout", &Self::m_IgnoreLayout)
        .Field("m_MinWidth", &Self::m_MinWidth)
        .Field("m_MinHeight", &Self::m_MinHeight)
        .Field("m_PreferredWidth", &Self::m_PreferredWidth)
        .Field("m_PreferredHeight", &Self::m_PreferredHeight)
        .Field("m_FlexibleWidth", &Self::m_FlexibleWidth)
        .Field("m_FlexibleHeight", &Self::m_FlexibleHeight)
        .Field("m_LayoutPriority", &Self::m_LayoutPriority);
}

#include "engine/ui/LayoutElement.h"

#include "engine/data/Reflect.h"
#include "engine/data/TypeRegistry.h"

ENGINE_TYPE(Engine::UI::LayoutElement, "Engine.UI.LayoutElement") {
    type.Base<Engine::Behaviour>()
        .Field("m_IgnoreLayout", &Self::m_IgnoreLayout)
        .Field("m_MinWidth", &Self::m_MinWidth, -1.0f)
        .Field("m_MinHeight", &Self::m_MinHeight, -1.0f)
        .Field("m_PreferredWidth", &Self::m_PreferredWidth, -1.0f)
        .Field("m_PreferredHeight", &Self::m_PreferredHeight, -1.0f)
        .Field("m_FlexibleWidth", &Self::m_FlexibleWidth, -1.0f)
        .Field("m_FlexibleHeight", &Self::m_FlexibleHeight, -1.0f)
        .Field("m_LayoutPriority", &Self::m_LayoutPriority, 1);
}

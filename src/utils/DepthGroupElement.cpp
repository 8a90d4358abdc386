/*
 * Registers the component type and exposes its group reference as a field.
 */
#include "src/utils/DepthGroupElement.h"

#include "src/utils/DepthGroup.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkUtils::DepthGroupElement, "PelkUtils.DepthGroupElement") {
    type.Base<Engine::Behaviour>().Field("DepthGroup", &Self::m_DepthGroup);
}

/*
 * Registers the component and its mode for reflection, under "m_Mode".
 */
#include "src/biz/ServiceOptions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::ServiceOptions, "PelkBiz.ServiceOptions") {
    type.Base<Engine::Behaviour>().Field("m_Mode", &Self::m_Mode);
}

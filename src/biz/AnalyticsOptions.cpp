/*
 * Registers the options as a behaviour and exposes the private m_Mode to reflection.
 */
#include "src/biz/AnalyticsOptions.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkBiz::AnalyticsOptions, "PelkBiz.AnalyticsOptions") {
    type.Base<Engine::Behaviour>().Field("m_Mode", &Self::m_Mode);
}

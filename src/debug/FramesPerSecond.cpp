/*
 * Registers the frame-rate settings for reflection; m_Label and m_Style are left unregistered.
 */
#include "src/debug/FramesPerSecond.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkDebug::FramesPerSecond, "PelkDebug.FramesPerSecond") {
    type.Base<Engine::Behaviour>()
        .Field("m_Color", &Self::m_Color)
        .Field("m_Data", &Self::m_Data)
        .Field("m_Interval", &Self::m_Interval);
}

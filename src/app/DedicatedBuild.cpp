/*
 * Registers DedicatedBuild and its content list with the reflection system.
 */
#include "src/app/DedicatedBuild.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkApp::DedicatedBuild, "PelkApp.DedicatedBuild") {
    type.Base<Engine::Behaviour>().Field("ContentInfo", &Self::m_ContentInfo);
}

#include "src/debug/CrashTest.h"

#include "engine/data/Reflect.h"

ENGINE_TYPE(PelkDebug::CrashTest, "PelkDebug.CrashTest") {
    type.Base<Engine::Behaviour>();
}

/*
 * Registers a load-time routine that creates the crash-test object after the scene has loaded.
 */
#include "src/debug/CrashLogger.h"

#include "src/debug/CrashTest.h"

#include "engine/core/LoadTimeRoutines.h"

namespace PelkDebug {

ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 20, CrashLogger::InitializeOnLoad);

CrashTest* CrashLogger::Initialize() {
    return CrashTest::Create();
}

} // namespace PelkDebug

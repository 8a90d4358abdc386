/*
 * Owns the app shell's console group context, which Init() sets up hidden after scene load and
 * PelkApp() hands out as an object.
 */
#include "src/app/DebugContext.h"

#include "src/debug/ConsoleGroupContext.h"

#include "engine/core/LoadTimeRoutines.h"

namespace PelkApp {

namespace {

PelkDebug::ConsoleGroupContext s_Context(DebugContext::GroupName);

} // namespace

ENGINE_LOAD_TIME_ROUTINE(AfterSceneLoad, 30, DebugContext::Init);

Engine::GameObject* DebugContext::PelkApp() {
    return s_Context.Get();
}

void DebugContext::Init() {
    s_Context.InitHidden();
}

} // namespace PelkApp

#include "engine/core/Behaviour.h"

#include "engine/core/Runtime.h"

namespace Engine {

Behaviour::Behaviour(const Behaviour& other) : Component(other), m_Enabled(other.m_Enabled), m_Order(other.m_Order) {}

Behaviour::~Behaviour() {
    // Normally stopped before destruction; this covers components freed with an engine instance.
    if (!m_Routines.empty())
        if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->Routines().StopAll(this);
}

void Behaviour::SetEnabled(bool enabled) {
    Runtime::Current().SetEnabled(this, enabled);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    return Runtime::Current().Routines().Start(this, std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    if (handle.State() && handle.State()->Host() == this) Runtime::Current().Routines().Stop(handle.State());
}

void Behaviour::StopRoutine(std::string_view name) {
    Runtime::Current().Routines().StopByName(this, name);
}

void Behaviour::StopAllRoutines() {
    Runtime::Current().Routines().StopAll(this);
}

} // namespace Engine

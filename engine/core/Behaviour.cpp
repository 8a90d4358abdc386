/*
 * Gives a behaviour its routines and delayed calls by passing each request to the current Runtime
 * with this object as the host, so that its work can be found and stopped together. The forms of
 * Invoke and InvokeRepeating, by method name or by function, meet in ScheduleCall, which checks
 * the timing and turns the delay into a due time on the runtime's clock. Method names are resolved
 * through the reflected type, once when scheduled and again when the call runs.
 */
#include "engine/core/Behaviour.h"
#include "engine/data/Reflect.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Type.h"

#include <cmath>

namespace Engine {

// The copy takes the enabled flag and the order but none of the routines; those and the delayed
// calls stay with the original.
Behaviour::Behaviour(const Behaviour& other) : Component(other), m_Enabled(other.m_Enabled), m_Order(other.m_Order) {}

Behaviour::~Behaviour() {
    // Normally stopped before destruction; this covers components freed with an engine instance.
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        if (!m_Routines.empty()) runtime->Routines().StopAll(this);
        // Calls built by MethodCall hold a bare pointer to the host, so one left scheduled would
        // run on a freed object.
        runtime->DelayedCalls().CancelAll(this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    Runtime::Current().SetEnabled(this, enabled);
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string name) {
    return Runtime::Current().Routines().Start(this, std::move(routine), std::move(name));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
    // An empty handle, or one for a routine of another behaviour, is ignored.
    if (handle.State() && handle.State()->Host() == this) Runtime::Current().Routines().Stop(handle.State());
}

void Behaviour::StopRoutine(std::string_view name) {
    Runtime::Current().Routines().StopByName(this, name);
}

void Behaviour::StopAllRoutines() {
    Runtime::Current().Routines().StopAll(this);
}

// --- delayed calls -------------------------------------------------------------------------------------

namespace {

bool CheckTiming(const Behaviour* host, float delay, float rate, bool repeating) {
    // Writing the test as !(rate > 0) also refuses a NaN rate, for which every comparison is
    // false. A negative delay passes, because ScheduleCall clamps it.
    if (std::isnan(delay) || (repeating && !(rate > 0.0f && std::isfinite(rate)))) {
        Log::Error(repeating ? Format("InvokeRepeating needs a delay and a repeat rate above 0 (delay {0}, rate {1}).",
                                      delay, rate)
                             : Format("Invoke needs a delay that is a number (delay {0}).", delay),
                   host);
        return false;
    }
    return true;
}

DelayedCallHandle ScheduleCall(Behaviour* host, std::function<void()> call, std::string name, float delay, float rate,
                               bool repeating) {
    if (!CheckTiming(host, delay, rate, repeating)) return {};
    Runtime& runtime = Runtime::Current();
    // A negative delay means due now: at time 12, a delay of -3 gives 12 and a delay of 2.5 gives
    // 14.5.
    const double due = runtime.GetClock().time + std::max(0.0, static_cast<double>(delay));
    // CheckTiming refuses a repeat rate of 0, which leaves 0 free for calls that run once.
    return runtime.DelayedCalls().Schedule(host, std::move(call), std::move(name), due, repeating ? rate : 0.0);
}

std::function<void()> MethodCall(Behaviour* host, std::string_view methodName) {
    const Type* type = Type::Of(*host);
    // Checked while scheduling, so a misspelt name is logged at once and not after the delay.
    if (!type || !type->FindMethod(methodName)) {
        Log::Error(Format("Cannot invoke \"{0}\": {1} has no method of that name.", methodName,
                          type ? type->FullName() : std::string("the type")),
                   host);
        return {};
    }
    // The name is copied because the caller's view may not outlive the delay. The host pointer
    // stays usable because the destructor cancels the calls.
    return [host, name = std::string(methodName)] {
        if (const Type* t = Type::Of(*host)) t->Invoke(*host, name);
    };
}

} // namespace

DelayedCallHandle Behaviour::Invoke(std::string_view methodName, float delay) {
    std::function<void()> call = MethodCall(this, methodName);
    if (!call) return {};
    // The method name also serves as the call's name, so CancelInvoke and IsInvoking can find it
    // by that name.
    return ScheduleCall(this, std::move(call), std::string(methodName), delay, 0.0f, false);
}

// Takes any callable, so nothing has to be registered with the type; `name` matters only for
// finding the call later.
DelayedCallHandle Behaviour::Invoke(std::function<void()> call, float delay, std::string name) {
    return ScheduleCall(this, std::move(call), std::move(name), delay, 0.0f, false);
}

DelayedCallHandle Behaviour::InvokeRepeating(std::string_view methodName, float delay, float rate) {
    std::function<void()> call = MethodCall(this, methodName);
    if (!call) return {};
    return ScheduleCall(this, std::move(call), std::string(methodName), delay, rate, true);
}

DelayedCallHandle Behaviour::InvokeRepeating(std::function<void()> call, float delay, float rate, std::string name) {
    return ScheduleCall(this, std::move(call), std::move(name), delay, rate, true);
}

// Cancels delayed calls only; routines keep running until StopAllRoutines.
void Behaviour::CancelInvoke() {
    Runtime::Current().DelayedCalls().CancelAll(this);
}
void Behaviour::CancelInvoke(std::string_view name) {
    Runtime::Current().DelayedCalls().Cancel(this, name);
}
void Behaviour::CancelInvoke(const DelayedCallHandle& handle) {
    Runtime::Current().DelayedCalls().Cancel(this, handle);
}
bool Behaviour::IsInvoking() const {
    return Runtime::Current().DelayedCalls().IsScheduled(this);
}
bool Behaviour::IsInvoking(std::string_view name) const {
    return Runtime::Current().DelayedCalls().IsScheduled(this, name);
}
bool Behaviour::IsInvoking(const DelayedCallHandle& handle) const {
    return Runtime::Current().DelayedCalls().IsScheduled(this, handle);
}

} // namespace Engine

ENGINE_TYPE(Engine::Behaviour, "Engine.Behaviour") {
    type.Base<Engine::Component>().Abstract();
}

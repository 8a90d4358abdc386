/*
 * Starts, tracks and stops host routines by key. Each start makes a KeyEntry, registers it in the
 * shared dictionary and runs a wrapper that awaits the real work and then releases the key. Run
 * records the handles in the entry, which is how StopCoroutine finds what to stop. The presence of
 * a key in the dictionary is what counts as running, and callers wait by polling for it.
 */
#include "src/utils/CoroutineHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/NextFrame.h"

namespace PelkUtils {

using Engine::Routine;
using Engine::RoutineHandle;
using Engine::RoutineStatus;

// Compares the entry's identity and not just the key, so a key that was stopped and started again
// does not match the older entry.
bool CoroutineHelper::State::Holds(const std::string& key, const std::shared_ptr<KeyEntry>& entry) const {
    auto it = dictionary.find(key);
    return it != dictionary.end() && it->second == entry;
}

CoroutineHelper::CoroutineHelper(Engine::Behaviour* behaviour) : m_State(std::make_shared<State>()) {
    m_State->behaviour = behaviour;
    if (!behaviour) Engine::Log::Error("CoroutineHelper needs a host behaviour; nothing will start");
}

bool CoroutineHelper::IsRunningCoroutine(const std::string& key) const {
    return m_State->dictionary.count(key) != 0;
}

// If the key already runs, the given routine is dropped without a step. The returned handle
// belongs to a separate waiting routine, and it is empty when the start was refused or the work
// ended at once.
RoutineHandle CoroutineHelper::StartCoroutine(const std::string& key, Routine routine) {
    if (!IsRunningCoroutine(key)) {
        auto entry = std::make_shared<KeyEntry>();
        StartKey(key, WaitAndRemoveKeyAsync(m_State, key, entry, std::move(routine)), entry);
    }
    return WaitForCoroutine(key);
}

RoutineHandle CoroutineHelper::StartCoroutine(const std::string& key, std::vector<Routine> routines) {
    if (!IsRunningCoroutine(key)) {
        auto entry = std::make_shared<KeyEntry>();
        // Multiplex and its wrapper share one entry, so stopping the key reaches the wrapper, the
        // multiplexer and each routine it started.
        Routine multiplex = Multiplex(m_State, key, entry, std::move(routines));
        StartKey(key, WaitAndRemoveKeyAsync(m_State, key, entry, std::move(multiplex)), entry);
    }
    return WaitForCoroutine(key);
}

RoutineHandle CoroutineHelper::StartKey(const std::string& key, Routine wrapper, const EntryPtr& entry) {
    Engine::Behaviour* host = m_State->behaviour.Get();
    if (!host) {
        Engine::Log::Warning("CoroutineHelper: '" + key + "' not started, its host is gone");
        return {};
    }
    // A host that cannot run routines refuses the start (and says so); the key must not stay behind with
    // nothing running under it.
    if (!host->GetGameObject()->ActiveInHierarchy()) {
        host->StartRoutine(std::move(wrapper), key);
        return {};
    }
    // The entry must be registered before Run, which refuses any routine whose entry is not the
    // one held under the key.
    m_State->dictionary[key] = entry;
    return Run(m_State, key, entry, std::move(wrapper));
}

void CoroutineHelper::StopCoroutine(const std::string& key) {
    auto it = m_State->dictionary.find(key);
    if (it == m_State->dictionary.end()) return;
    EntryPtr entry = it->second;
    // Released first: routines waiting on the stopped ones resume inside the stop and may start the key anew.
    m_State->dictionary.erase(it);
    Engine::Behaviour* host = m_State->behaviour.Get();
    if (!host) return; // its routines went with it
    // The loop walks a copy, so code resumed by a stop cannot invalidate it by changing the
    // entry's list.
    const std::vector<RoutineHandle> routines = entry->routines;
    for (const RoutineHandle& handle : routines)
        host->StopRoutine(handle);
}

void CoroutineHelper::StopAllCoroutines() {
    // Keys are collected first because StopCoroutine erases from the map, and routines resumed by
    // a stop may add to it. A key first started during these stops is not in the list and keeps
    // running.
    std::vector<std::string> keys;
    for (const auto& [key, entry] : m_State->dictionary)
        keys.push_back(key);
    for (const std::string& key : keys)
        StopCoroutine(key);
}

void CoroutineHelper::StopAllCoroutinesExcept(const std::string& key) {
    std::vector<std::string> keys;
    for (const auto& [name, entry] : m_State->dictionary)
        if (name != key) keys.push_back(name);
    for (const std::string& name : keys)
        StopCoroutine(name);
}

RoutineHandle CoroutineHelper::WaitForCoroutine(const std::string& key) {
    if (!IsRunningCoroutine(key)) return {};
    Engine::Behaviour* host = m_State->behaviour.Get();
    if (!host) return {};
    return host->StartRoutine(WaitAsync(m_State, key), key);
}

RoutineHandle CoroutineHelper::Run(const StatePtr& state, const std::string& key, const EntryPtr& entry,
                                   Routine routine) {
    // A start that was stopped meanwhile takes no more routines (they are dropped without a step).
    if (!state->Holds(key, entry)) return {};
    Engine::Behaviour* host = state->behaviour.Get();
    if (!host) return {};
    RoutineHandle handle = host->StartRoutine(std::move(routine), key);
    // The routine's first steps may run inside StartRoutine and already release the key; its
    // handle is then neither recorded nor returned.
    if (!state->Holds(key, entry)) return {};
    entry->routines.push_back(handle);
    return handle;
}

// The parameters are taken by value because the coroutine lives on after its caller returns, when
// references to the caller's objects could dangle.
Routine CoroutineHelper::WaitAndRemoveKeyAsync(StatePtr state, std::string key, EntryPtr entry, Routine routine) {
    RoutineHandle handle = Run(state, key, entry, std::move(routine));
    co_await handle;
    // Only an end releases the key: a routine the host stopped keeps it until a stop operation.
    if (handle.Status() == RoutineStatus::Ended && state->Holds(key, entry)) state->dictionary.erase(key);
}

// The action runs only if the routine ended by itself while its start still holds the key; after a
// stop it is skipped.
Routine CoroutineHelper::WaitAndDoActionAsync(StatePtr state, std::string key, EntryPtr entry, Routine routine,
                                              std::function<void()> action) {
    RoutineHandle handle = Run(state, key, entry, std::move(routine));
    co_await handle;
    if (handle.Status() == RoutineStatus::Ended && state->Holds(key, entry) && action) action();
}

Routine CoroutineHelper::Multiplex(StatePtr state, std::string key, EntryPtr entry, std::vector<Routine> routines) {
    // The counter is shared with the callbacks, which lower it as routines end. Three routines
    // count from 3 to 0; an empty list starts at 0, so the loop is skipped and the key is released
    // at once.
    auto counter = std::make_shared<int>(static_cast<int>(routines.size()));
    std::function<void()> countDown = [counter] { --*counter; };
    for (Routine& routine : routines)
        Run(state, key, entry, WaitAndDoActionAsync(state, key, entry, std::move(routine), countDown));
    // A start stopped meanwhile would never count down; it must not poll forever.
    while (*counter >= 1 && state->Holds(key, entry))
        co_await Engine::NextFrame();
}

// Checks the key alone, not the entry: if the key is stopped and started again between two checks,
// the wait carries on over the new start.
Routine CoroutineHelper::WaitAsync(StatePtr state, std::string key) {
    while (state->dictionary.count(key) != 0)
        co_await Engine::NextFrame();
}

} // namespace PelkUtils

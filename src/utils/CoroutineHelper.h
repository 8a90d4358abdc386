#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PelkUtils {

// Runs routines on one host behaviour under string keys. A key runs from its start until its routine (or
// every routine of an array start) has ended, or until StopCoroutine; starting a key that runs starts
// nothing and hands back a wait on what already runs. When the host itself stops the routines (its object
// is deactivated or destroyed) the keys stay until a stop operation is called, so owners that care call
// StopAllCoroutines. An empty handle stands for "none".
class CoroutineHelper {
public:
    explicit CoroutineHelper(Engine::Behaviour* behaviour);
    CoroutineHelper(const CoroutineHelper&) = delete;
    CoroutineHelper& operator=(const CoroutineHelper&) = delete;

    bool IsRunningCoroutine(const std::string& key) const;
    Engine::RoutineHandle StartCoroutine(const std::string& key, Engine::Routine routine);
    Engine::RoutineHandle StartCoroutine(const std::string& key, std::vector<Engine::Routine> routines);
    void StopCoroutine(const std::string& key);
    void StopAllCoroutines();
    void StopAllCoroutinesExcept(const std::string& key);
    // A routine on the host that ends at its first check (once per frame, the first inside this call) at
    // which the key no longer runs; none when the key is idle.
    Engine::RoutineHandle WaitForCoroutine(const std::string& key);

    Engine::Behaviour* Behaviour() const { return m_State->behaviour.Get(); }

private:
    // One start of a key. Wrappers keep the entry they were started under, so a wrapper left over from a
    // start that was stopped never touches a later start of the same key.
    struct KeyEntry {
        std::vector<Engine::RoutineHandle> routines;
    };
    struct State {
        Engine::Ref<Engine::Behaviour> behaviour;
        std::map<std::string, std::shared_ptr<KeyEntry>> dictionary;
        bool Holds(const std::string& key, const std::shared_ptr<KeyEntry>& entry) const;
    };
    using StatePtr = std::shared_ptr<State>;
    using EntryPtr = std::shared_ptr<KeyEntry>;

    Engine::RoutineHandle StartKey(const std::string& key, Engine::Routine wrapper, const EntryPtr& entry);
    static Engine::RoutineHandle Run(const StatePtr& state, const std::string& key, const EntryPtr& entry,
                                     Engine::Routine routine);
    static Engine::Routine WaitAndRemoveKeyAsync(StatePtr state, std::string key, EntryPtr entry,
                                                 Engine::Routine routine);
    static Engine::Routine WaitAndDoActionAsync(StatePtr state, std::string key, EntryPtr entry,
                                                Engine::Routine routine, std::function<void()> action);
    static Engine::Routine Multiplex(StatePtr state, std::string key, EntryPtr entry,
                                     std::vector<Engine::Routine> routines);
    static Engine::Routine WaitAsync(StatePtr state, std::string key);

    // Shared with the routines, so that they outlive nothing they use.
    StatePtr m_State;
};

} // namespace PelkUtils

#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace PelkTouch {

// The bindings of a touch handler and the changes that wait while it dispatches. Unlocked, a change acts on
// the live list at once; locked, it waits (withdrawing a waiting opposite change) until ApplyDeferred.
// Changes mark the list dirty so the handler sorts it before its next dispatch.
template <class Binding> class TouchBindingSet {
public:
    using Ptr = std::shared_ptr<Binding>;

    // The binding of the observer in the live or waiting lists.
    template <class Observer> Ptr Find(const Observer* observer) const {
        if (!observer) return nullptr;
        for (const auto* list : {&m_Bindings, &m_ToAdd, &m_ToRemove})
            for (const Ptr& binding : *list)
                if (binding->Observer() == observer) return binding;
        return nullptr;
    }

    void Add(const Ptr& binding, bool locked) {
        if (!binding) return;
        if (locked) {
            Withdraw(m_ToRemove, binding);
            if (!Contains(m_ToAdd, binding)) m_ToAdd.push_back(binding);
            return;
        }
        if (!Contains(m_Bindings, binding)) m_Bindings.push_back(binding);
        m_Dirty = true;
    }

    void Remove(const Ptr& binding, bool locked) {
        if (!binding) return;
        if (locked) {
            Withdraw(m_ToAdd, binding);
            if (!Contains(m_ToRemove, binding)) m_ToRemove.push_back(binding);
            return;
        }
        Withdraw(m_Bindings, binding);
        m_Dirty = true;
    }

    bool WaitsForRemoval(const Binding& binding) const {
        for (const Ptr& pending : m_ToRemove)
            if (pending.get() == &binding) return true;
        return false;
    }

    // The waiting changes, in order: additions, then removals.
    void ApplyDeferred() {
        for (size_t i = 0; i < m_ToAdd.size(); ++i)
            Add(m_ToAdd[i], false);
        m_ToAdd.clear();
        for (size_t i = 0; i < m_ToRemove.size(); ++i)
            Remove(m_ToRemove[i], false);
        m_ToRemove.clear();
    }

    void Clear() {
        m_Bindings.clear();
        m_ToAdd.clear();
        m_ToRemove.clear();
        m_Dirty = false;
    }

    // Sorts by Binding::Compare when a change made the order stale.
    void SortIfDirty() {
        if (!m_Dirty) return;
        std::sort(m_Bindings.begin(), m_Bindings.end(),
                  [](const Ptr& a, const Ptr& b) { return Binding::Compare(*a, *b) < 0; });
        m_Dirty = false;
    }
    void MarkDirty() { m_Dirty = true; }

    const std::vector<Ptr>& Bindings() const { return m_Bindings; }
    const std::vector<Ptr>& ToAdd() const { return m_ToAdd; }
    const std::vector<Ptr>& ToRemove() const { return m_ToRemove; }
    bool Dirty() const { return m_Dirty; }

private:
    static bool Contains(const std::vector<Ptr>& list, const Ptr& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
    static void Withdraw(std::vector<Ptr>& list, const Ptr& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    std::vector<Ptr> m_Bindings;
    std::vector<Ptr> m_ToAdd;
    std::vector<Ptr> m_ToRemove;
    bool m_Dirty = false;
};

} // namespace PelkTouch

#pragma once

#include "src/touch/TouchBindingSet.h"

#include "src/touch/MultiTouchBinding.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchPhase.h"

#include <deque>
#include <memory>
#include <vector>

namespace PelkTouch {

class IMultiTouchObserver;

// Hands a phase's unswallowed touches to every multi-touch observer, by priority. Registrations made while
// it dispatches wait until it has finished.
class MultiTouchHandler {
public:
    using BindingPtr = std::shared_ptr<MultiTouchBinding>;

    // An observer already registered keeps its priority; a removal waiting for the running dispatch is
    // withdrawn.
    void Add(IMultiTouchObserver* observer, int priority);
    void Remove(IMultiTouchObserver* observer);
    BindingPtr GetBinding(const IMultiTouchObserver* observer) const;
    void AddBinding(const BindingPtr& binding);
    void RemoveBinding(const BindingPtr& binding);
    // Throws InvalidOperationException "Handler is locked." during a dispatch.
    void Clear();

    // Every observer gets the touches; nothing is swallowed. Returns the given touches.
    TouchSpan Dispatch(TouchPhase phase, TouchSpan touches);

    // A dispatch runs (a nested one keeps it locked until the outermost has finished).
    bool Locked() const { return m_LockDepth > 0; }
    const std::vector<BindingPtr>& Bindings() const { return m_Set.Bindings(); }
    const std::vector<BindingPtr>& BindingsToAdd() const { return m_Set.ToAdd(); }
    const std::vector<BindingPtr>& BindingsToRemove() const { return m_Set.ToRemove(); }
    bool Dirty() const { return m_Set.Dirty(); }

private:
    void ApplyDeferred();

    TouchBindingSet<MultiTouchBinding> m_Set;
    int m_LockDepth = 0;
    // The observers' copy of the touches, one per nesting depth.
    std::deque<std::vector<TouchPtr>> m_Copies;
};

} // namespace PelkTouch

#pragma once

#include "src/touch/TouchBindingSet.h"

#include "src/touch/SingleTouchBinding.h"
#include "src/touch/Touch.h"
#include "src/touch/TouchPhase.h"

#include <deque>
#include <memory>
#include <vector>

namespace PelkTouch {

class ISingleTouchObserver;

// Offers each touch to the single-touch observers by priority. An observer that claims a touch hears its
// moves and its end; a swallowing one hides it from everyone after it and from the multi-touch pass.
// Registrations made while a dispatch runs wait until the outermost dispatch has finished.
class SingleTouchHandler {
public:
    using BindingPtr = std::shared_ptr<SingleTouchBinding>;

    // A second Add of the same observer changes its priority and swallow flag in place (it keeps its
    // place among equal priorities) and withdraws a removal that waits for the running dispatch.
    void Add(ISingleTouchObserver* observer, int priority, bool swallowsTouches);
    void Remove(ISingleTouchObserver* observer);
    // Searches the live bindings, then those waiting to be added, then those waiting to be removed.
    BindingPtr GetBinding(const ISingleTouchObserver* observer) const;
    void AddBinding(const BindingPtr& binding);
    void RemoveBinding(const BindingPtr& binding);
    // Throws InvalidOperationException "Dispatcher is locked." during a dispatch.
    void Clear();

    // Runs one phase over the touches and returns those that no swallowing observer took. The result is a
    // view of the handler's working list: valid until the next dispatch at the same nesting depth.
    TouchSpan Dispatch(TouchPhase phase, TouchSpan touches);

    bool IsLocked() const { return m_DispatchLockCount > 0; }
    int DispatchLockCount() const { return m_DispatchLockCount; }
    void IncreaseDispatchLock() { ++m_DispatchLockCount; }
    void DecreaseDispatchLock() {
        if (m_DispatchLockCount > 0) --m_DispatchLockCount;
    }

    const std::vector<BindingPtr>& Bindings() const { return m_Set.Bindings(); }
    const std::vector<BindingPtr>& BindingsToAdd() const { return m_Set.ToAdd(); }
    const std::vector<BindingPtr>& BindingsToRemove() const { return m_Set.ToRemove(); }
    bool Dirty() const { return m_Set.Dirty(); }

private:
    // The touches given to one dispatch and those still unswallowed; one pair per nesting depth so that a
    // dispatch started from inside a callback leaves the outer one's lists alone.
    struct WorkingLists {
        std::vector<TouchPtr> given;
        std::vector<TouchPtr> unswallowed;
    };

    void BoundPass(TouchPhase phase, const TouchPtr& touch, std::vector<TouchPtr>& unswallowed);
    void UnboundPass(TouchPhase phase, const TouchPtr& touch, std::vector<TouchPtr>& unswallowed);
    void ApplyDeferred();

    int m_DispatchLockCount = 0;
    std::deque<WorkingLists> m_WorkingLists;
    TouchBindingSet<SingleTouchBinding> m_Set;
};

} // namespace PelkTouch

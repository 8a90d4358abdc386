/*
 * Registers multi-touch observers and passes each group of touches to them in binding order. Add
 * and Remove tell m_Set whether a dispatch is running, so that changes can wait. Dispatch raises
 * m_LockDepth around its loop, and the outermost one applies the waiting changes.
 */
#include "src/touch/MultiTouchHandler.h"

#include "src/touch/IMultiTouchObserver.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace PelkTouch {

namespace {} // namespace

void MultiTouchHandler::Add(IMultiTouchObserver* observer, int priority) {
    if (!observer) {
        Engine::Log::Error("A null touch observer cannot be registered.");
        return;
    }
    BindingPtr binding = GetBinding(observer);
    // An observer that is registered and not waiting for removal falls through both branches, so a
    // repeated Add changes nothing.
    if (!binding)
        AddBinding(std::make_shared<MultiTouchBinding>(observer, priority));
    else if (m_Set.WaitsForRemoval(*binding))
        AddBinding(binding);
}

void MultiTouchHandler::Remove(IMultiTouchObserver* observer) {
    if (BindingPtr binding = GetBinding(observer)) RemoveBinding(binding);
}

MultiTouchHandler::BindingPtr MultiTouchHandler::GetBinding(const IMultiTouchObserver* observer) const {
    return m_Set.Find(observer);
}

void MultiTouchHandler::AddBinding(const BindingPtr& binding) {
    m_Set.Add(binding, Locked());
}

void MultiTouchHandler::RemoveBinding(const BindingPtr& binding) {
    m_Set.Remove(binding, Locked());
}

void MultiTouchHandler::Clear() {
    // Emptying the set would take the bindings away from under the loop in Dispatch.
    if (Locked()) throw Engine::InvalidOperationException("Handler is locked.");
    m_Set.Clear();
}

TouchSpan MultiTouchHandler::Dispatch(TouchPhase phase, TouchSpan touches) {
    if (touches.empty()) return touches;
    const size_t depth = static_cast<size_t>(m_LockDepth);
    // The outermost dispatch uses copy 0, one started from an observer's callback copy 1. Growing
    // a deque at its end keeps references to its elements valid, so the outer dispatch's copy
    // stays in place.
    while (m_Copies.size() <= depth)
        m_Copies.emplace_back();
    // One copy for all observers: they see it read-only, and a nested dispatch uses the next one.
    std::vector<TouchPtr>& copy = m_Copies[depth];
    copy.assign(touches.begin(), touches.end());
    const TouchSpan view(copy);

    ++m_LockDepth;
    // A nested dispatch must not sort: it would reorder the bindings that the outer loop is
    // walking by index.
    if (depth == 0) m_Set.SortIfDirty();
    for (size_t i = 0; i < m_Set.Bindings().size(); ++i) {
        const MultiTouchBinding& binding = *m_Set.Bindings()[i];
        IMultiTouchObserver* observer = binding.Observer();
        // For an engine object IsActive is also false once it has been destroyed, which keeps the
        // stored interface pointer from being called.
        if (!observer || !binding.Life().IsActive()) continue;
        try {
            switch (phase) {
                case TouchPhase::Began:
                    observer->OnTouchesBegan(view);
                    break;
                case TouchPhase::Moved:
                case TouchPhase::Stationary:
                    observer->OnTouchesMoved(view);
                    break;
                case TouchPhase::Ended:
                    observer->OnTouchesEnded(view);
                    break;
                case TouchPhase::Cancelled:
                    observer->OnTouchesCancelled(view);
                    break;
            }
        } catch (...) {
            // Catching here lets the remaining observers hear the touches and lets the loop reach
            // the decrement of m_LockDepth; otherwise the handler would stay locked.
            Engine::Log::Exception(std::current_exception(), binding.Life().Context());
        }
    }
    --m_LockDepth;
    if (m_LockDepth == 0) ApplyDeferred();
    copy.clear();
    return touches;
}

void MultiTouchHandler::ApplyDeferred() {
    m_Set.ApplyDeferred();
}

} // namespace PelkTouch

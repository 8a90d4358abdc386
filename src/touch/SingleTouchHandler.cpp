/*
 * Offers each touch to the single-touch observers in binding order and returns the touches nobody
 * swallowed. Dispatch runs BoundPass for a touch, then UnboundPass if the touch has never been
 * bound. A claimed touch is stored in the observer's binding, and that list decides who hears its
 * later phases. Registrations go through m_Set and wait while the dispatch lock is held; the
 * outermost dispatch applies them at its end.
 */
#include "src/touch/SingleTouchHandler.h"

#include "src/touch/ISingleTouchObserver.h"
#include "src/touch/IUnboundSingleTouchObserver.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>

namespace PelkTouch {

namespace {

// Compares pointers, and the touches that remain keep their order.
void Unswallow(std::vector<TouchPtr>& unswallowed, const TouchPtr& touch) {
    auto it = std::find(unswallowed.begin(), unswallowed.end(), touch);
    if (it != unswallowed.end()) unswallowed.erase(it);
}

// An observer that throws is logged and counts as having declined; the dispatch goes on.
template <class Call> bool Ask(const SingleTouchBinding& binding, Call&& call) {
    try {
        return call();
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), binding.Life().Context());
        return false;
    }
}

} // namespace

void SingleTouchHandler::Add(ISingleTouchObserver* observer, int priority, bool swallowsTouches) {
    if (!observer) {
        Engine::Log::Error("A null touch observer cannot be registered.");
        return;
    }
    BindingPtr binding = GetBinding(observer);
    if (!binding) {
        AddBinding(std::make_shared<SingleTouchBinding>(observer, priority, swallowsTouches));
        return;
    }
    // The binding is changed in place, so it keeps its identifier and the touches it holds. The
    // set is marked because a new priority can move the binding.
    if (binding->Priority() != priority || binding->SwallowsTouches() != swallowsTouches) {
        binding->SetPriority(priority);
        binding->SetSwallowsTouches(swallowsTouches);
        m_Set.MarkDirty();
    }
    // A removal waiting for the running dispatch is withdrawn; the binding stays (or is put back).
    if (m_Set.WaitsForRemoval(*binding)) AddBinding(binding);
}

void SingleTouchHandler::Remove(ISingleTouchObserver* observer) {
    if (BindingPtr binding = GetBinding(observer)) RemoveBinding(binding);
}

SingleTouchHandler::BindingPtr SingleTouchHandler::GetBinding(const ISingleTouchObserver* observer) const {
    return m_Set.Find(observer);
}

void SingleTouchHandler::AddBinding(const BindingPtr& binding) {
    m_Set.Add(binding, IsLocked());
}

void SingleTouchHandler::RemoveBinding(const BindingPtr& binding) {
    m_Set.Remove(binding, IsLocked());
}

void SingleTouchHandler::Clear() {
    // The passes hold raw pointers to bindings while they run, so the set must not be emptied
    // under them.
    if (IsLocked()) throw Engine::InvalidOperationException("Dispatcher is locked.");
    m_Set.Clear();
}

TouchSpan SingleTouchHandler::Dispatch(TouchPhase phase, TouchSpan touches) {
    const size_t depth = static_cast<size_t>(m_DispatchLockCount);
    while (m_WorkingLists.size() <= depth)
        m_WorkingLists.emplace_back(); // deque: the outer dispatches' lists stay where they are
    WorkingLists& lists = m_WorkingLists[depth];
    lists.given.assign(touches.begin(), touches.end());
    // Two copies are needed: the loop walks the first, which stays whole, while swallowed touches
    // are erased from the second.
    lists.unswallowed.assign(touches.begin(), touches.end());

    // Sorted before the lock is taken and by the outermost dispatch alone, so the order stands
    // still while a pass walks it.
    if (!IsLocked()) m_Set.SortIfDirty();
    IncreaseDispatchLock();
    for (const TouchPtr& touch : lists.given) {
        BoundPass(phase, touch, lists.unswallowed);
        // Asked after BoundPass, which may just have bound the touch. The flag is not cleared on
        // release, so a touch once claimed is not offered as unbound again.
        if (!touch->HasEverBeenBound()) UnboundPass(phase, touch, lists.unswallowed);
    }
    DecreaseDispatchLock();
    // A nested dispatch lowers the count from 2 to 1 and skips this; the outer one reaches 0 and
    // applies the changes.
    if (!IsLocked()) ApplyDeferred();
    lists.given.clear();
    // The result refers to this depth's working list, so a caller must use it before the next
    // dispatch at the same depth overwrites it.
    return lists.unswallowed;
}

void SingleTouchHandler::BoundPass(TouchPhase phase, const TouchPtr& touch, std::vector<TouchPtr>& unswallowed) {
    // Bindings cannot change while locked (changes wait), so walking by index is safe.
    for (size_t i = 0; i < m_Set.Bindings().size(); ++i) {
        SingleTouchBinding* binding = m_Set.Bindings()[i].get();
        // Only being alive counts here. Activity is asked for on Began alone, so an observer
        // deactivated in mid-touch still hears the moves and the end of the touches it holds.
        if (m_Set.WaitsForRemoval(*binding) || !binding->Life().IsAlive()) continue;
        ISingleTouchObserver* observer = binding->Observer();
        bool engaged = false;
        switch (phase) {
            case TouchPhase::Began:
                if (binding->Life().IsActive() && Ask(*binding, [&] { return observer->OnTouchBegan(*touch); })) {
                    binding->Hold(touch);
                    // This also keeps UnboundPass from offering the touch, in this dispatch and in
                    // later ones.
                    touch->SetHasEverBeenBound(true);
                    touch->SetIsBound(true);
                    engaged = true;
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (binding->Holds(*touch)) {
                    // The answer is ignored: holding the touch is what engages the observer, so a
                    // swallowing observer swallows the move even if its callback threw.
                    Ask(*binding, [&] {
                        observer->OnTouchMoved(*touch);
                        return true;
                    });
                    engaged = true;
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                if (binding->Holds(*touch)) {
                    Ask(*binding, [&] {
                        if (phase == TouchPhase::Ended)
                            observer->OnTouchEnded(*touch);
                        else
                            observer->OnTouchCancelled(*touch);
                        return true;
                    });
                    // Released after the callback, so the touch still counts as bound while the
                    // observer handles its end. Ask catches exceptions, so a failing observer does
                    // not keep a finished touch in its list.
                    binding->Release(*touch);
                    touch->SetIsBound(false);
                    engaged = true;
                }
                break;
        }
        // Say observers of priority 10 (not swallowing), 5 (swallowing) and 0 would all claim a
        // touch: 10 and 5 get it, it leaves the unswallowed list at 5, and 0 is not asked.
        if (engaged && binding->SwallowsTouches()) {
            Unswallow(unswallowed, touch);
            return;
        }
    }
}

void SingleTouchHandler::UnboundPass(TouchPhase phase, const TouchPtr& touch, std::vector<TouchPtr>& unswallowed) {
    // Bindings waiting for removal are still asked here.
    for (size_t i = 0; i < m_Set.Bindings().size(); ++i) {
        SingleTouchBinding* binding = m_Set.Bindings()[i].get();
        IUnboundSingleTouchObserver* observer = binding->UnboundObserver();
        // Unlike in BoundPass, an inactive observer is passed over in every phase, since it holds
        // nothing whose end it must hear.
        if (!observer || !binding->Life().IsActive()) continue;
        bool taken = false;
        switch (phase) {
            case TouchPhase::Began:
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                taken = Ask(*binding, [&] {
                    return phase == TouchPhase::Began ? observer->OnUnboundTouchBegan(*touch)
                                                      : observer->OnUnboundTouchMoved(*touch);
                });
                if (taken) {
                    // From the next phase on, BoundPass finds the touch here and the observer
                    // hears it through OnTouchMoved, OnTouchEnded or OnTouchCancelled, no longer
                    // through the unbound calls.
                    binding->Hold(touch);
                    touch->SetHasEverBeenBound(true);
                    touch->SetIsBound(true);
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                taken = Ask(*binding, [&] {
                    return phase == TouchPhase::Ended ? observer->OnUnboundTouchEnded(*touch)
                                                      : observer->OnUnboundTouchCancelled(*touch);
                });
                if (taken) {
                    // The touch is over, so it is marked but not held; no later phase would come
                    // to release it.
                    touch->SetHasEverBeenBound(true);
                    touch->SetIsBound(false);
                }
                break;
        }
        // Without swallowing the walk goes on, so several observers can take the same unbound
        // touch in one pass.
        if (taken && binding->SwallowsTouches()) {
            Unswallow(unswallowed, touch);
            return;
        }
    }
}

void SingleTouchHandler::ApplyDeferred() {
    m_Set.ApplyDeferred();
}

} // namespace PelkTouch

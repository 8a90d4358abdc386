/*
 * Ties a single-touch observer to its priority, its swallow flag and the touches it holds. Touches
 * are told apart by object identity, and a touch is listed once at most. Compare falls back on the
 * identifier, so two distinct registrations with equal priority still have a fixed order.
 */
#include "src/touch/SingleTouchBinding.h"

#include "src/touch/IUnboundSingleTouchObserver.h"

#include "engine/core/StaticResets.h"

#include <algorithm>

namespace PelkTouch {

namespace {
void ResetCounter() {
    SingleTouchBinding::ResetUniqueIdentifier();
}
ENGINE_STATIC_RESET(ResetCounter);
} // namespace

// The cast settles once whether the observer also handles unbound touches; the result is null when
// it does not.
SingleTouchBinding::SingleTouchBinding(ISingleTouchObserver* observer, int priority, bool swallowsTouches)
    : m_Identifier(s_UniqueIdentifier++), m_Observer(observer),
      m_UnboundObserver(dynamic_cast<IUnboundSingleTouchObserver*>(observer)), m_Life(observer), m_Priority(priority),
      m_SwallowsTouches(swallowsTouches) {}

bool SingleTouchBinding::Holds(const Touch& touch) const {
    return std::any_of(m_Touches.begin(), m_Touches.end(), [&](const TouchPtr& held) { return held.get() == &touch; });
}

void SingleTouchBinding::Hold(const TouchPtr& touch) {
    if (!Holds(*touch)) m_Touches.push_back(touch);
}

// Does nothing for a touch that is not held.
void SingleTouchBinding::Release(const Touch& touch) {
    std::erase_if(m_Touches, [&](const TouchPtr& held) { return held.get() == &touch; });
}

int SingleTouchBinding::Compare(const SingleTouchBinding& a, const SingleTouchBinding& b) {
    if (a.m_Priority != b.m_Priority) return a.m_Priority > b.m_Priority ? -1 : 1;
    if (a.m_Identifier != b.m_Identifier) return a.m_Identifier < b.m_Identifier ? -1 : 1;
    return 0;
}

} // namespace PelkTouch

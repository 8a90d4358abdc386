/*
 * Numbers multi-touch registrations and orders them by priority, then by number; the engine's
 * static reset sets the counter back to zero.
 */
#include "src/touch/MultiTouchBinding.h"

#include "src/touch/IMultiTouchObserver.h"

#include "engine/core/StaticResets.h"

namespace PelkTouch {

namespace {
void ResetCounter() {
    MultiTouchBinding::ResetUniqueIdentifier();
}
ENGINE_STATIC_RESET(ResetCounter);
} // namespace

MultiTouchBinding::MultiTouchBinding(IMultiTouchObserver* observer, int priority)
    : m_Identifier(s_UniqueIdentifier++), m_Observer(observer), m_Life(observer), m_Priority(priority) {}

int MultiTouchBinding::Compare(const MultiTouchBinding& a, const MultiTouchBinding& b) {
    // Priority 5 against 2 gives -1; at equal priority, identifier 3 goes before 7.
    if (a.m_Priority != b.m_Priority) return a.m_Priority > b.m_Priority ? -1 : 1;
    if (a.m_Identifier != b.m_Identifier) return a.m_Identifier < b.m_Identifier ? -1 : 1;
    return 0;
}

} // namespace PelkTouch

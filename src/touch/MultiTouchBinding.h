#pragma once

#include "src/touch/ObserverLife.h"

namespace PelkTouch {

class IMultiTouchObserver;

// One registration with the multi-touch handler.
class MultiTouchBinding {
public:
    explicit MultiTouchBinding(IMultiTouchObserver* observer, int priority = 0);

    static int UniqueIdentifier() { return s_UniqueIdentifier; }
    static void ResetUniqueIdentifier() { s_UniqueIdentifier = 0; }

    int Identifier() const { return m_Identifier; }
    IMultiTouchObserver* Observer() const { return m_Observer; }
    const ObserverLife& Life() const { return m_Life; }
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }

    // Higher priority first, then the earlier binding: negative when a goes before b.
    static int Compare(const MultiTouchBinding& a, const MultiTouchBinding& b);

private:
    static inline int s_UniqueIdentifier = 0;

    int m_Identifier;
    IMultiTouchObserver* m_Observer;
    ObserverLife m_Life;
    int m_Priority;
};

} // namespace PelkTouch

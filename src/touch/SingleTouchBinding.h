#pragma once

#include "src/touch/ObserverLife.h"
#include "src/touch/Touch.h"

#include <vector>

namespace PelkTouch {

class ISingleTouchObserver;
class IUnboundSingleTouchObserver;

// One registration with the single-touch handler and the touches it holds now.
class SingleTouchBinding {
public:
    // Takes the next identifier; a new binding swallows touches.
    explicit SingleTouchBinding(ISingleTouchObserver* observer, int priority = 0, bool swallowsTouches = true);

    // The identifier the next binding gets; counts up for the whole run.
    static int UniqueIdentifier() { return s_UniqueIdentifier; }
    static void ResetUniqueIdentifier() { s_UniqueIdentifier = 0; }

    int Identifier() const { return m_Identifier; }
    ISingleTouchObserver* Observer() const { return m_Observer; }
    // The observer when it also hears unbound touches, else null.
    IUnboundSingleTouchObserver* UnboundObserver() const { return m_UnboundObserver; }
    const ObserverLife& Life() const { return m_Life; }
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    bool SwallowsTouches() const { return m_SwallowsTouches; }
    void SetSwallowsTouches(bool swallows) { m_SwallowsTouches = swallows; }

    const std::vector<TouchPtr>& Touches() const { return m_Touches; }
    bool Holds(const Touch& touch) const;
    void Hold(const TouchPtr& touch);
    void Release(const Touch& touch);

    // Higher priority first, then the earlier binding: negative when a goes before b.
    static int Compare(const SingleTouchBinding& a, const SingleTouchBinding& b);

private:
    static inline int s_UniqueIdentifier = 0;

    int m_Identifier;
    ISingleTouchObserver* m_Observer;
    IUnboundSingleTouchObserver* m_UnboundObserver;
    ObserverLife m_Life;
    int m_Priority;
    bool m_SwallowsTouches;
    std::vector<TouchPtr> m_Touches;
};

} // namespace PelkTouch

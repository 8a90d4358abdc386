#pragma once

#include "src/playset/utils/collections/SortedSet.h"

namespace PelkPlayset::Utils::Collections {

// The order of every priority registry of the playset (socket acceptors and drivers, part drivers, spot drivers,
// UI element drivers): higher priority first, equal priorities compare equal.
class PriorityRule {
public:
    // -1 when x goes first (its priority is higher), +1 when y does, 0 for equal priorities. The priorities are
    // compared directly: their difference would overflow for priorities far apart.
    static constexpr int Compare(int priorityOfX, int priorityOfY) {
        return priorityOfY > priorityOfX ? 1 : (priorityOfY < priorityOfX ? -1 : 0);
    }
    // A registry's set of members ordered by this rule on the member's priority getter.
    template <class T> static SortedSet<T*> SetOf(int (T::*priority)()) {
        return SortedSet<T*>(
            [priority](T* const& x, T* const& y) { return PriorityRule::Compare((x->*priority)(), (y->*priority)()); });
    }
};

} // namespace PelkPlayset::Utils::Collections

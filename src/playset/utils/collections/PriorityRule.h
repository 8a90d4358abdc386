#pragma once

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
};

} // namespace PelkPlayset::Utils::Collections

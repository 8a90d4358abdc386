#pragma once

namespace Aerivo::Moments {

class Moment;

// Orders moments by ascending points: 1 when the first has more, -1 when fewer, 0 when equal.
class MomentCompare {
public:
    int Compare(const Moment& x, const Moment& y) const;
    // As a sort predicate: whether x comes before y.
    bool operator()(const Moment& x, const Moment& y) const { return Compare(x, y) < 0; }
};

} // namespace Aerivo::Moments

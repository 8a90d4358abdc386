#pragma once

#include <cstddef>
#include <vector>

namespace PelkPlayset::Core {

class Moveable;

// The moveables registered under one moveable, in the order they joined (so a run repeats its notification
// order), each once. It may change while it is walked, even by a listener called from the walk: a member that
// joins is first visited by the next walk, one that leaves is not visited after it left. Leaving in the middle
// of a walk only blanks the member's place, which the outermost walk closes when it ends, so walks never copy and,
// once the set has grown, nothing allocates. A copy is empty: membership belongs to the live object.
class MoveableChildSet {
public:
    MoveableChildSet() = default;
    MoveableChildSet(const MoveableChildSet&) {}
    MoveableChildSet& operator=(const MoveableChildSet&) { return *this; }

    // False when already a member (or null).
    bool Add(Moveable* moveable);
    // False when not a member.
    bool Remove(Moveable* moveable);
    bool Contains(const Moveable* moveable) const;
    std::size_t Count() const { return m_Count; }
    bool Empty() const { return m_Count == 0; }

    // Calls visit(member) for each member present when the walk began and still present when its turn comes.
    template <class Visit> void Walk(Visit&& visit) {
        const std::size_t end = m_Members.size();
        ++m_Walks;
        struct Closer {
            MoveableChildSet& set;
            ~Closer() {
                if (--set.m_Walks == 0 && set.m_HasHoles) set.CloseHoles();
            }
        } closer{*this};
        for (std::size_t i = 0; i < end; ++i) {
            if (Moveable* member = m_Members[i]) visit(member);
        }
    }

    // The members in order (outside a walk: a member that left during a running walk reads null until it ends).
    const std::vector<Moveable*>& Members() const { return m_Members; }

private:
    void CloseHoles();

    std::vector<Moveable*> m_Members;
    std::size_t m_Count = 0;
    int m_Walks = 0;
    bool m_HasHoles = false;
};

} // namespace PelkPlayset::Core

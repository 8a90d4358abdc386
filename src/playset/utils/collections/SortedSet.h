#pragma once

#include "engine/core/Exceptions.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace PelkPlayset::Utils::Collections {

// A list kept in the order of a comparison, with set membership by identity (a hash set of the same members).
// Each member takes its place when it is added and keeps it: the list is never re-sorted, so a member whose
// sort key changes later stays where it was. Among members that compare equal a newcomer goes directly before
// the one the binary search happens to meet.
//
// A walk (Walk) may run while the set changes, even from inside the walk: a member added during it is first
// visited by the next walk, and one removed is not visited after it left. Walks copy the list into a buffer the
// set keeps, so once the set has reached its size a walk allocates nothing.
template <class T> class SortedSet {
public:
    // Negative when x goes before y, positive when after, 0 when they compare equal.
    using ComparisonFunction = std::function<int(const T& x, const T& y)>;

    // Throws ArgumentNullException for an empty comparison.
    explicit SortedSet(ComparisonFunction comparison) { SetComparison(std::move(comparison)); }
    virtual ~SortedSet() = default;
    SortedSet(const SortedSet&) = default;
    SortedSet& operator=(const SortedSet&) = default;

    // Inserts at GetInsertionIndex unless already a member; a member never moves.
    void Add(const T& item) {
        if (Contains(item)) return;
        m_Contents.insert(m_Contents.begin() + GetInsertionIndex(item), item);
        m_Members.insert(item);
    }
    // Nothing for a non-member.
    void Remove(const T& item) {
        if (m_Members.erase(item) == 0) return;
        m_Contents.erase(std::find(m_Contents.begin(), m_Contents.end(), item));
    }
    bool Contains(const T& item) const { return m_Members.count(item) > 0; }

    virtual int Compare(const T& x, const T& y) const { return m_Comparison(x, y); }

    // A binary search with Compare(probed member, item): the index of the first member met that compares equal,
    // else of the first member that compares greater (the end when none does).
    int GetInsertionIndex(const T& item) const {
        std::size_t low = 0;
        std::size_t high = m_Contents.size();
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            const int order = Compare(m_Contents[middle], item);
            if (order == 0) return static_cast<int>(middle);
            if (order > 0)
                high = middle;
            else
                low = middle + 1;
        }
        return static_cast<int>(low);
    }

    // The members in order; callers walk it and never change it.
    const std::vector<T>& Contents() const { return m_Contents; }
    const std::unordered_set<T>& Members() const { return m_Members; }
    std::size_t Count() const { return m_Contents.size(); }

    const ComparisonFunction& Comparison() const { return m_Comparison; }
    // Orders later insertions only; the members keep their places.
    void SetComparison(ComparisonFunction comparison) {
        if (!comparison) throw Engine::ArgumentNullException("SortedSet needs a comparison.", "comparison");
        m_Comparison = std::move(comparison);
    }

    // Calls visit(member) in order for each member present when the walk began and still a member when its turn
    // comes. A visit that returns a bool stops the walk by returning false.
    template <class Visit> void Walk(Visit&& visit) {
        if (m_Walks == m_WalkBuffers.size()) m_WalkBuffers.emplace_back();
        std::vector<T>& snapshot = m_WalkBuffers[m_Walks];
        snapshot.assign(m_Contents.begin(), m_Contents.end());
        ++m_Walks;
        struct Ending {
            SortedSet& set;
            std::vector<T>& snapshot;
            ~Ending() {
                snapshot.clear();
                --set.m_Walks;
            }
        } ending{*this, snapshot};
        for (const T& member : snapshot) {
            if (!Contains(member)) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, const T&>, bool>) {
                if (!visit(member)) return;
            } else {
                visit(member);
            }
        }
    }

private:
    std::vector<T> m_Contents;
    std::unordered_set<T> m_Members;
    ComparisonFunction m_Comparison;
    // One buffer per nesting level of walks, kept for the next walks; a deque, so that a nested walk adding a level
    // leaves the outer walks' buffers where they are.
    std::deque<std::vector<T>> m_WalkBuffers;
    std::size_t m_Walks = 0;
};

} // namespace PelkPlayset::Utils::Collections

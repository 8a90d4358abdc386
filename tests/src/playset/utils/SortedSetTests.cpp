/*
 * Checks a set that keeps its members in the order of a replaceable comparison, and the priority
 * rule most of these tests order it by. Members are held as pointers to local values and read back
 * by name. The cases cover where a search puts a newcomer, what a changed comparison leaves alone,
 * and how a walk copes with a set that changes under it.
 */
#include "src/playset/utils/collections/PriorityRule.h"
#include "src/playset/utils/collections/SortedSet.h"

#include "engine/core/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using PelkPlayset::Utils::Collections::PriorityRule;
using PelkPlayset::Utils::Collections::SortedSet;

namespace {

struct Member {
    std::string name;
    int priority;
};

SortedSet<const Member*> ByPriority() {
    return SortedSet<const Member*>(
        [](const Member* const& x, const Member* const& y) { return PriorityRule::Compare(x->priority, y->priority); });
}

std::vector<std::string> Names(const SortedSet<const Member*>& set) {
    std::vector<std::string> names;
    for (const Member* member : set.Contents())
        names.push_back(member->name);
    return names;
}

// The result is exactly -1, 0 or 1. A plain y - x would get the order right for 5 and 0 but
// overflows for INT_MIN against 1, hence the extremes.
TEST(PriorityRuleTest, TheHigherPriorityComesFirstEvenForPrioritiesFarApart) {
    const struct {
        int x, y, order;
    } cases[] = {{5, 0, -1},
                 {0, 5, 1},
                 {3, 3, 0},
                 {INT_MIN, 1, 1},
                 {1, INT_MIN, -1},
                 {INT_MAX, INT_MIN, -1},
                 {INT_MIN, INT_MAX, 1},
                 {INT_MIN, INT_MIN, 0},
                 {-1, INT_MAX, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(PriorityRule::Compare(c.x, c.y), c.order) << c.x << " against " << c.y;
}

TEST(SortedSetTest, ANewcomerOfAnEqualPriorityGoesDirectlyBeforeTheOneTheSearchMeets) {
    const Member a{"a", 3}, b{"b", 2}, c{"c", 2}, d{"d", 2}, e{"e", 1}, f{"f", 2};
    SortedSet<const Member*> set = ByPriority();
    for (const Member* member : {&a, &b, &e})
        set.Add(member);
    set.Add(&c); // probes b (index 1): equal
    EXPECT_EQ(Names(set), (std::vector<std::string>{"a", "c", "b", "e"}));
    set.Add(&d); // probes b, now in the middle (index 2): equal
    // Asks without inserting: among five members the first probe is index 2, which is d, an equal.
    EXPECT_EQ(set.GetInsertionIndex(&f), 2);
    EXPECT_EQ(Names(set), (std::vector<std::string>{"a", "c", "d", "b", "e"}));
    EXPECT_EQ(set.Compare(&a, &e), -1);
    EXPECT_EQ(set.Members().size(), 5u);

    // Adding a member twice or removing one that is not there leaves the set as it is. Membership
    // goes by the member, not its priority: b, c and d share priority 2 and are all kept.
    set.Add(&a);
    set.Remove(&f);
    EXPECT_EQ(set.Count(), 5u);
    set.Remove(&d);
    EXPECT_FALSE(set.Contains(&d));
    EXPECT_EQ(Names(set), (std::vector<std::string>{"a", "c", "b", "e"}));
}

TEST(SortedSetTest, AnotherComparisonOrdersOnlyLaterInsertions) {
    const Member low{"low", 1}, high{"high", 9}, mid{"mid", 5};
    SortedSet<const Member*> set = ByPriority();
    set.Add(&low);
    set.Add(&high);
    set.SetComparison(
        [](const Member* const& x, const Member* const& y) { return x->priority - y->priority; }); // ascending
    // The members already there stay as they were, 9 before 1. The search probes index 1, where 5
    // - 1 = 4 sends mid behind low, so it ends up last.
    set.Add(&mid);
    EXPECT_EQ(Names(set), (std::vector<std::string>{"high", "low", "mid"}));
    EXPECT_THROW(set.SetComparison(nullptr), Engine::ArgumentNullException);
}

TEST(SortedSetTest, AWalkSeesWhatWasThereWhenItBeganAndNotWhatLeftSinceAndMayBeCutShort) {
    const Member a{"a", 3}, b{"b", 2}, c{"c", 1}, late{"late", 5};
    SortedSet<const Member*> set = ByPriority();
    for (const Member* member : {&a, &b, &c})
        set.Add(member);
    std::vector<std::string> seen;
    // b leaves before its turn and is skipped; late joins after the outer walk began, so only the
    // inner walk, which starts later, sees it.
    set.Walk([&](const Member* member) {
        seen.push_back(member->name);
        if (member == &a) {
            set.Remove(&b);
            set.Add(&late);
            set.Walk([&](const Member* inner) { seen.push_back("inner " + inner->name); });
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "inner late", "inner a", "inner c", "c"}));

    seen.clear();
    set.Walk([&](const Member* member) {
        seen.push_back(member->name);
        // Returning false ends the walk, so c is not reached.
        return member != &a;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"late", "a"}));
}

} // namespace

/*
 * Checks an index that walks a shuffled order of the values 0 to count-1: reading and moving
 * through it, reshuffling at the end of a round, saving and repairing it as JSON, and resizing it
 * in mid-round. Tests of exact results start from a fixed order and position. Where the order is
 * random, they check only what holds for any shuffle, such as each value appearing once per round.
 */
#include "EngineTest.h"

#include "engine/core/Exceptions.h"
#include "src/utils/RandomArrayIndex.h"

#include <set>

using PelkUtils::RandomArrayIndex;
using Mode = RandomArrayIndex::ResizeExtrasMode;

namespace {

class RandomArrayIndexTest : public Support::EngineTest {};

// Starts from an empty index and puts the order in before the position, because the position
// refers to a slot in that order. This gives tests a known state with no shuffle in it.
RandomArrayIndex Make(std::vector<int> indices, int current) {
    RandomArrayIndex index(0);
    index.SetIndices(std::move(indices));
    index.SetCurrentIndex(current);
    return index;
}

TEST_F(RandomArrayIndexTest, RoundsArePermutationsAndNeverRepeatAcrossTheReshuffle) {
    // A count of 1 is left out because its only value has to repeat. `previous` is declared
    // outside the round loop, so the last value of one round is also compared with the first of
    // the next; -1 matches no value.
    for (int count : {2, 3, 5, 8}) {
        RandomArrayIndex index(count);
        int previous = -1;
        for (int round = 0; round < 200; ++round) {
            std::set<int> seen;
            for (int i = 0; i < count; ++i) {
                const int value = index.Advance();
                EXPECT_NE(value, previous) << "count " << count;
                previous = value;
                seen.insert(value);
            }
            EXPECT_EQ(static_cast<int>(seen.size()), count) << "each round hands out every value once";
        }
    }
}

TEST_F(RandomArrayIndexTest, CountOneAndEmpty) {
    RandomArrayIndex one(1);
    int shuffles = 0;
    one.DidShuffle().Add([&](RandomArrayIndex&) { ++shuffles; });
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(one.Advance(), 0);
    EXPECT_EQ(shuffles, 5) << "every Advance ends a round of one";
    EXPECT_EQ(static_cast<int>(one), 0);

    RandomArrayIndex empty(0);
    EXPECT_THROW(empty.Current(), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(empty.Advance(), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(empty.Next(), Engine::ArgumentOutOfRangeException);
}

TEST_F(RandomArrayIndexTest, NextMovesFirstAdvanceAfter) {
    // Advance returns the value at position 0, which is 2, and then steps to position 1. Next
    // steps to position 2 first and returns the 1 found there, so the 0 at position 1 is never
    // handed out.
    RandomArrayIndex index = Make({2, 0, 1}, 0);
    EXPECT_EQ(index.Advance(), 2);
    EXPECT_EQ(index.Next(), 1);
    EXPECT_EQ(index.CurrentIndex(), 2);
}

TEST_F(RandomArrayIndexTest, JsonRoundTripAndRepair) {
    RandomArrayIndex index = Make({3, 0, 2, 1}, 2);
    EXPECT_EQ(index.ToJsonString(), R"({"current":2,"indices":[3,0,2,1]})");
    RandomArrayIndex back = RandomArrayIndex::FromJson(index.ToJsonString(true));
    EXPECT_EQ(back.Indices(), index.Indices());
    EXPECT_EQ(back.CurrentIndex(), 2);

    // The first 2 and the 0 are kept. The second 2 is a duplicate and 9 is out of range for four
    // entries, so those slots take the missing values 1 and 3 in ascending order. Position 7 is
    // cut to the last slot, 3.
    RandomArrayIndex repaired = RandomArrayIndex::FromJson(R"({"current":7,"indices":[2,2,9,0]})");
    EXPECT_EQ(repaired.Indices(), (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(repaired.CurrentIndex(), 3);

    for (const char* text : {R"({"current":1})", "not json", "[]", R"({"indices":"x"})"}) {
        RandomArrayIndex empty = RandomArrayIndex::FromJson(text);
        EXPECT_EQ(empty.Count(), 0) << text;
    }
}

struct ResizeCase {
    std::vector<int> indices;
    int current;
    int newCount;
    Mode mode;
    std::vector<int> expected;
    int expectedCurrent;
};

TEST_F(RandomArrayIndexTest, ResizeTable) {
    // When shrinking, values at or above the new count go and the rest keep their order: {3,0,2,1}
    // cut to 2 leaves {0,1}. When growing with Used, extras go in front, so {1,0} at position 1
    // becomes {3,2,1,0} at position 3, still on value 0.
    const ResizeCase cases[] = {
        {{3, 0, 2, 1}, 1, 2, Mode::Used, {0, 1}, 0},    // current value 0 kept: its new position
        {{3, 0, 2, 1}, 0, 2, Mode::Used, {0, 1}, 0},    // current value 3 dropped: the next kept value
        {{3, 0, 2, 1}, 3, 3, Mode::Used, {0, 2, 1}, 2}, // value 1 kept at its new position
        {{3, 0, 2, 1}, 2, 0, Mode::Used, {}, 0},        // to nothing
        {{1, 0}, 1, 4, Mode::Used, {3, 2, 1, 0}, 3},    // extras wait for the next round
        {{1, 0}, 1, 3, Mode::Unused, {1, 0, 2}, 1},     // current is last: extras go at the end
        {{1, 0, 2}, 1, 3, Mode::Unused, {1, 0, 2}, 1},  // same count: nothing
    };
    for (const auto& c : cases) {
        RandomArrayIndex index = Make(c.indices, c.current);
        index.Resize(c.newCount, c.mode);
        EXPECT_EQ(index.Indices(), c.expected);
        EXPECT_EQ(index.CurrentIndex(), c.expectedCurrent);
    }
    // Unused extras land after the current position, in this round.
    RandomArrayIndex index = Make({2, 0, 1}, 0);
    index.Resize(6, Mode::Unused);
    EXPECT_EQ(index.Current(), 2);
    EXPECT_EQ(index.Count(), 6);
    // The places of 3, 4 and 5 are not fixed, so only the set of values is compared.
    std::set<int> all(index.Indices().begin(), index.Indices().end());
    EXPECT_EQ(all, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

} // namespace

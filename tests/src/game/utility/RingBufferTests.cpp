/*
 * Checks a ring buffer's order, growth, wrapping, error handling and iteration through its public
 * calls and its raw slots. Items enter at the tail and leave at the head, and both positions wrap
 * around the storage, so an item's index and its slot can differ. The tests therefore compare what
 * iteration yields with what the slots hold. Growth comes one item early: the buffer doubles when
 * an add would take the last free slot.
 */
#include "src/game/utility/RingBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Aerivo::Utility::RingBuffer;

// Collects items by iterating, oldest first, so the result does not depend on where the contents
// start in the storage.
std::vector<int> Items(const RingBuffer<int>& buffer) {
    std::vector<int> items;
    for (int item : buffer)
        items.push_back(item);
    return items;
}

TEST(RingBufferTest, GrowsWhenTheNextAddWouldFillItAndKeepsTheOrder) {
    struct Case {
        int capacity;
        int shiftFirst; // items added and removed first, so the contents wrap
        std::vector<int> items;
        int grownCapacity;
    };
    // With capacity 4 three items fit, and the fourth makes it 8. The shift of 3 puts the first
    // item in slot 3 and the next in slot 0, so growing has to keep the order of wrapped contents.
    // With capacity 1 the first add already grows it to 2; capacity 0 must reach 2 as well, which
    // doubling 0 alone cannot give.
    const Case cases[] = {{4, 0, {1, 2, 3, 4}, 8}, {4, 3, {1, 2, 3, 4}, 8}, {1, 0, {7}, 2}, {0, 0, {7}, 2}};
    for (const Case& c : cases) {
        RingBuffer<int> buffer(c.capacity);
        for (int i = 0; i < c.shiftFirst; ++i) {
            buffer.Enqueue(-1);
            buffer.Dequeue();
        }
        for (int item : c.items)
            buffer.Enqueue(item);
        EXPECT_EQ(buffer.Capacity(), c.grownCapacity) << c.capacity << " shifted " << c.shiftFirst;
        EXPECT_EQ(Items(buffer), c.items);
        EXPECT_EQ(buffer.Count(), static_cast<int>(c.items.size()));
        EXPECT_EQ(buffer.First(), c.items.front());
        EXPECT_EQ(buffer.Last(), c.items.back());
    }
}

TEST(RingBufferTest, WrapsAtTheCapacityWithoutGrowing) {
    RingBuffer<int> buffer(4);
    for (int i = 1; i <= 3; ++i)
        buffer.Enqueue(i);
    EXPECT_EQ(buffer.Dequeue(), 1);
    // The dequeue left two items, so this third one still leaves a slot free and nothing grows.
    buffer.Enqueue(4); // goes into the last slot, the tail wraps to slot 0
    EXPECT_EQ(buffer.TailIndex, 0);
    EXPECT_EQ(buffer.Capacity(), 4);
    EXPECT_EQ(buffer.Last(), 4);
    buffer.SetLast(40);
    // Index 0 is the oldest item, which is in slot 1 after the dequeue. By the same offset index 2
    // maps to slot 3 below.
    buffer[0] = 20;
    EXPECT_EQ(Items(buffer), (std::vector<int>{20, 3, 40}));
    EXPECT_EQ(buffer.GetInternalIndex(2), 3);
    buffer.Clear();
    EXPECT_TRUE(buffer.IsEmpty());
    // Clearing resets the stored slots too and keeps the capacity of 4.
    EXPECT_EQ(buffer.Values, (std::vector<int>{0, 0, 0, 0}));
}

TEST(RingBufferTest, BadReadsAndWritesThrowAndLeaveTheBufferUnchanged) {
    struct Case {
        const char* name;
        int items;
        std::function<void(RingBuffer<int>&)> call;
        std::string message;
    };
    // The index cases hold two items in four slots: index 2 is a real slot but lies past the
    // contents, so the limit has to be the count and not the capacity.
    const std::vector<Case> cases = {
        {"index on empty", 0, [](RingBuffer<int>& b) { (void)b[0]; }, "Empty RingBuffer"},
        {"First on empty", 0, [](RingBuffer<int>& b) { (void)b.First(); }, "Empty RingBuffer"},
        {"Peek on empty", 0, [](RingBuffer<int>& b) { (void)b.Peek(); }, "Empty RingBuffer"},
        {"Last on empty", 0, [](RingBuffer<int>& b) { (void)b.Last(); }, "Empty RingBuffer"},
        {"set Last on empty", 0, [](RingBuffer<int>& b) { b.SetLast(1); }, "Empty RingBuffer"},
        {"Dequeue on empty", 0, [](RingBuffer<int>& b) { (void)b.Dequeue(); }, "Cannot Dequeue from empty RingBuffer"},
        {"index past the end", 2, [](RingBuffer<int>& b) { (void)b[2]; }, "Index out of range 0 to 1"},
        {"negative index", 2, [](RingBuffer<int>& b) { b[-1] = 5; }, "Index out of range 0 to 1"},
    };
    for (const Case& c : cases) {
        RingBuffer<int> buffer(4);
        for (int i = 0; i < c.items; ++i)
            buffer.Enqueue(i + 1);
        // Copies the raw slots, so a write that lands before the throw is noticed as well.
        const std::vector<int> before = buffer.Values;
        try {
            c.call(buffer);
            ADD_FAILURE() << c.name << " did not throw";
        } catch (const Engine::InvalidOperationException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
        EXPECT_EQ(buffer.Values, before) << c.name;
        EXPECT_EQ(buffer.Count(), c.items) << c.name;
    }
}

TEST(RingBufferTest, EnumerationSeesChangesMadeDuringIt) {
    RingBuffer<int> buffer(8);
    buffer.Enqueue(1);
    buffer.Enqueue(2);
    std::vector<int> seen;
    for (int item : buffer) {
        seen.push_back(item);
        // A range-for fetches its end once, before the first item. Seeing 3 shows that the
        // iterators follow the buffer's current contents and not a count taken at the start.
        if (item == 1) buffer.Enqueue(3);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

} // namespace

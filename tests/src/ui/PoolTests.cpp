/*
 * Checks reuse and ownership in the object pool and in the list pools built per element type.
 * Objects leave a pool as unique pointers and are moved back in, so the tests keep raw addresses
 * to recognise them later. The object pools are local to a test, whereas the list pools are static
 * and rely on the engine's reset to start empty.
 */
#include "EngineTest.h"

#include "src/ui/ListPool.h"
#include "src/ui/ObjectPool.h"

#include "engine/core/LogType.h"
#include "engine/core/StaticResets.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class PoolTest : public Support::EngineTest {};

struct Item {
    int gets = 0;
    int puts = 0;
};

} // namespace

TEST_F(PoolTest, GetPopsOrMakesAndRunsTheActions) {
    PelkUI::ObjectPool<Item> pool([](Item& item) { ++item.gets; }, [](Item& item) { ++item.puts; });
    auto a = pool.Get();
    auto b = pool.Get();
    EXPECT_NE(a.get(), b.get());
    // A newly made object runs the get action too, so its count is 1 before it has ever been
    // pooled.
    EXPECT_EQ(a->gets, 1);
    Item* first = a.get();
    Item* second = b.get();
    pool.Put(std::move(a));
    pool.Put(std::move(b));
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(second->puts, 1);
    // Last in, first out.
    auto c = pool.Get();
    auto d = pool.Get();
    EXPECT_EQ(c.get(), second);
    EXPECT_EQ(d.get(), first);
    EXPECT_EQ(c->gets, 2);
    EXPECT_EQ(pool.CountInactive(), 0);

    // A pool without actions also accepts an object made elsewhere, and leaves its counter at 2.
    PelkUI::ObjectPool<Item> plain(nullptr, nullptr);
    plain.Put(std::move(c));
    EXPECT_EQ(plain.Get()->gets, 2);
}

TEST_F(PoolTest, AnObjectAlreadyInThePoolIsNeverPutAgainSoItIsNeverHandedOutTwice) {
    PelkUI::ObjectPool<Item> pool(nullptr, [](Item& item) { ++item.puts; });
    auto a = pool.Get();
    auto b = pool.Get();
    // The raw addresses outlive the moves below and make it possible to build a second owner for
    // an object already in the pool.
    Item* first = a.get();
    Item* second = b.get();
    pool.Put(std::move(a));
    pool.Put(std::move(b));
    // A second owner of objects the pool holds, on top and deeper in the stack.
    pool.Put(std::unique_ptr<Item>(second));
    pool.Put(std::unique_ptr<Item>(first));
    // The refused pointers must be let go without deleting their objects, which the pool still
    // owns. The put action must not run again either, so the count read below stays at 1.
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "already in the pool"), 2u);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(first->puts, 1);

    std::vector<std::unique_ptr<Item>> handedOut;
    // Two objects are pooled and three are requested, so the third has to be a new one.
    for (int i = 0; i < 3; ++i)
        handedOut.push_back(pool.Get());
    EXPECT_EQ(handedOut[0].get(), second);
    EXPECT_EQ(handedOut[1].get(), first);
    EXPECT_NE(handedOut[2].get(), first);
    EXPECT_NE(handedOut[2].get(), second);

    pool.Put(nullptr);
    EXPECT_EQ(CountLogs(Engine::LogType::Error, "null"), 1u);
    EXPECT_EQ(pool.CountInactive(), 0);
}

TEST_F(PoolTest, ListPoolHandsBackTheSameListEmptied) {
    auto list = PelkUI::ListPool<int>::Get();
    list->assign({1, 2, 3});
    const std::vector<int>* address = list.get();
    PelkUI::ListPool<int>::Put(std::move(list));
    auto again = PelkUI::ListPool<int>::Get();
    EXPECT_EQ(again.get(), address);
    EXPECT_TRUE(again->empty());

    // Each element type has its own pool.
    auto strings = PelkUI::ListPool<std::string>::Get();
    strings->push_back("kept apart");
    PelkUI::ListPool<std::string>::Put(std::move(strings));
    // The int list is still held by `again`, so a count of 0 here beside 1 for strings shows that
    // the two types do not share a pool.
    EXPECT_EQ(PelkUI::ListPool<int>::CountInactive(), 0);
    EXPECT_EQ(PelkUI::ListPool<std::string>::CountInactive(), 1);
    PelkUI::ListPool<int>::Put(std::move(again));
}

// What a new engine instance runs first: the pools start empty again.
TEST_F(PoolTest, ListPoolsAreEmptiedForEachEngine) {
    PelkUI::ListPool<std::string>::Put(PelkUI::ListPool<std::string>::Get());
    EXPECT_EQ(PelkUI::ListPool<std::string>::CountInactive(), 1);
    Engine::StaticResets::RunAll();
    EXPECT_EQ(PelkUI::ListPool<std::string>::CountInactive(), 0);
}

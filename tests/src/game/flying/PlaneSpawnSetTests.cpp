/*
 * Checks the spawn set's lookups on a list built by hand, where a repeated type gives its first
 * entry and a missing type gives null.
 */
#include "EngineTest.h"

#include "src/game/flying/PlaneSpawnSet.h"

#include <memory>

namespace {

using Aerivo::PlaneType;
using Aerivo::Flying::PlaneSpawnConfig;
using Aerivo::Flying::PlaneSpawnSet;

class PlaneSpawnSetTest : public Support::EngineTest {};

TEST_F(PlaneSpawnSetTest, LookupsTakeTheFirstEntryOfATypeAndAnswerNoneForOthers) {
    PlaneSpawnSet set;
    // The scene owns the objects; the handles only point at them.
    const Engine::Asset<Engine::GameObject> first(Engine::GameObject::Create("First"), [](Engine::GameObject*) {});
    const Engine::Asset<Engine::GameObject> second(Engine::GameObject::Create("Second"), [](Engine::GameObject*) {});
    PlaneSpawnConfig a;
    a.m_PlaneType = PlaneType::Rocket;
    a.m_Prefab = first;
    // The copy keeps the type and then changes only the template, so the pointer that comes back
    // tells which of the two entries was taken.
    PlaneSpawnConfig b = a;
    b.m_Prefab = second;
    set.m_Planes = {a, b};
    EXPECT_EQ(set.GetPrefab(PlaneType::Rocket), first.get());
    EXPECT_EQ(set.GetConfig(PlaneType::TinyJet), nullptr);
    EXPECT_EQ(set.GetPrefab(PlaneType::TinyJet), nullptr);
    // The Rocket entry is found, but its m_Resource was never set, so the reference is null.
    EXPECT_EQ(set.GetPlaneResourceReference(PlaneType::Rocket), nullptr);
    EXPECT_EQ(set.GetConfig(PlaneType::Rocket)->ResourcePath(), "");
}

} // namespace

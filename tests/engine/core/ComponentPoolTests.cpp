#include "EngineTest.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentPool.h"
#include "engine/core/GameObject.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class ComponentPoolTest : public Support::EngineTest {};

struct Block {
    unsigned char* bytes;
    size_t size;
    unsigned char fill;
};

bool Intact(const Block& block) {
    for (size_t i = 0; i < block.size; ++i)
        if (block.bytes[i] != block.fill) return false;
    return true;
}

// Blocks of sizes in and past the pooled range, freed and taken again in turns: each is aligned for any
// component and keeps what was written to it while the others come and go.
TEST_F(ComponentPoolTest, BlocksAreAlignedAndNeverOverlapThroughReuse) {
    const size_t sizes[] = {1, 15, 16, 17, 144, 1024, 1025, 4096};
    std::vector<Block> live;
    unsigned char fill = 1;
    auto take = [&](size_t size) {
        auto* bytes = static_cast<unsigned char*>(Engine::ComponentPool::Allocate(size));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes) % alignof(std::max_align_t), 0u) << size;
        std::memset(bytes, fill, size);
        live.push_back({bytes, size, fill});
        fill = static_cast<unsigned char>(fill % 250 + 1);
    };
    for (int round = 0; round < 3; ++round)
        for (size_t size : sizes)
            for (int i = 0; i < 40; ++i)
                take(size);
    // Every other block goes back, then as many come out again.
    std::vector<Block> kept;
    for (size_t i = 0; i < live.size(); ++i) {
        if (i % 2)
            Engine::ComponentPool::Free(live[i].bytes, live[i].size);
        else
            kept.push_back(live[i]);
    }
    const std::vector<Block> freed = live;
    live = kept;
    for (size_t i = 1; i < freed.size(); i += 2)
        take(freed[i].size);
    for (const Block& block : live)
        EXPECT_TRUE(Intact(block)) << "a block of " << block.size << " bytes was overwritten";
    for (const Block& block : live)
        Engine::ComponentPool::Free(block.bytes, block.size);
}

struct alignas(64) WideComponent : Engine::Component {
    unsigned char bytes[96] = {};
};

// A component type aligned beyond the heap's alignment is placed at its own alignment.
TEST_F(ComponentPoolTest, OverAlignedComponentsKeepTheirAlignment) {
    Engine::GameObject* object = Engine::GameObject::Create("wide");
    for (int i = 0; i < 4; ++i) {
        auto* wide = object->AddComponent<WideComponent>();
        EXPECT_EQ(reinterpret_cast<uintptr_t>(wide) % 64, 0u);
    }
}

} // namespace

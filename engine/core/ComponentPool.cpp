/*
 * Serves small blocks from one free list per size class, refilled by cutting up pages, and leaves
 * other sizes to the heap. Allocate and Free round the size alike, so a block goes back to the
 * class it came from. One mutex guards all classes.
 */
#include "engine/core/ComponentPool.h"

#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define AERIVO_COMPONENT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AERIVO_COMPONENT_POOL 0
#endif
#endif
#ifndef AERIVO_COMPONENT_POOL
#define AERIVO_COMPONENT_POOL 1
#endif

namespace Engine {

namespace {

constexpr std::size_t Granule = 16; // the heap's alignment, which every component type fits
constexpr std::size_t LargestPooled = 1024;
constexpr std::size_t PageSize = 64 * 1024;
constexpr std::size_t ClassCount = LargestPooled / Granule;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* next = nullptr; // the unused rest of the newest page
    char* end = nullptr;
};

struct Pools {
    std::mutex mutex;
    SizeClass classes[ClassCount];
};

// Never destroyed: components may be freed while statics are torn down.
Pools& ThePools() {
    static Pools* pools = new Pools();
    return *pools;
}

bool Pooled(std::size_t size) {
    // Size 0 must stay out, since its class index would wrap below zero.
    return AERIVO_COMPONENT_POOL && size > 0 && size <= LargestPooled;
}

} // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (!Pooled(size)) return ::operator new(size);
    // Rounds up to a whole granule: 40 bytes become 48, which is class index 2.
    const std::size_t blockSize = (size + Granule - 1) / Granule * Granule;
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    SizeClass& sizeClass = pools.classes[blockSize / Granule - 1];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    if (static_cast<std::size_t>(sizeClass.end - sizeClass.next) < blockSize) {
        auto* page = static_cast<char*>(std::malloc(PageSize));
        if (!page) throw std::bad_alloc();
        sizeClass.next = page;
        // Ends at a whole number of blocks, so the rest runs down to exactly zero: 48-byte blocks
        // use 65520 of the 65536 bytes.
        sizeClass.end = page + PageSize / blockSize * blockSize;
    }
    void* block = sizeClass.next;
    sizeClass.next += blockSize;
    return block;
}

// The size must be the one given to Allocate, as it alone picks heap or pool and the list.
void ComponentPool::Free(void* block, std::size_t size) {
    if (!block) return;
    if (!Pooled(size)) {
        ::operator delete(block);
        return;
    }
    const std::size_t blockSize = (size + Granule - 1) / Granule * Granule;
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    SizeClass& sizeClass = pools.classes[blockSize / Granule - 1];
    // The link overwrites the start of the dead block, so the list needs no memory of its own.
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
}

} // namespace Engine

#pragma once

// Watches the heap of the whole test program at the C allocator (operator new allocates through it, and so do the
// C libraries): how many allocations, the largest single request and the most bytes held at once since Reset, on
// every thread. One source file of a test program defines AERIVO_ALLOCATION_WATCH_REPLACES before including it,
// which puts the replacements in; the program's other files include it plain. glibc only: the replacements forward to
// its __libc_* entry points. Under the address sanitizer, which owns the allocator, nothing is replaced: Available() is
// false there and the tests that need it skip.

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define AERIVO_ALLOCATION_WATCH 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define AERIVO_ALLOCATION_WATCH 0
#endif
#endif
#ifndef AERIVO_ALLOCATION_WATCH
#define AERIVO_ALLOCATION_WATCH 1
#endif

namespace Support {

class AllocationWatch {
public:
    static bool Available() { return AERIVO_ALLOCATION_WATCH != 0; }
    static void Reset() {
        s_Count = 0;
        s_Largest = 0;
        s_Base = s_Held.load();
        s_Peak = s_Base.load();
    }
    static size_t Largest() { return s_Largest; }
    // Allocations since Reset (a failed one included).
    static uint64_t Count() { return s_Count; }
    // The most bytes held at once since Reset, beyond what was held at Reset.
    static size_t PeakGrowth() { return s_Peak > s_Base ? s_Peak - s_Base : 0; }

    static void Allocated(void* pointer, size_t requested) {
        s_Count.fetch_add(1, std::memory_order_relaxed);
        if (!pointer) return;
        size_t largest = s_Largest.load(std::memory_order_relaxed);
        while (requested > largest && !s_Largest.compare_exchange_weak(largest, requested)) {
        }
        const size_t held = s_Held.fetch_add(malloc_usable_size(pointer)) + malloc_usable_size(pointer);
        size_t peak = s_Peak.load(std::memory_order_relaxed);
        while (held > peak && !s_Peak.compare_exchange_weak(peak, held)) {
        }
    }
    static void Freed(void* pointer) {
        if (pointer) s_Held.fetch_sub(malloc_usable_size(pointer));
    }

private:
    static inline std::atomic<size_t> s_Largest{0}, s_Held{0}, s_Peak{0}, s_Base{0};
    static inline std::atomic<uint64_t> s_Count{0};
};

} // namespace Support

#if AERIVO_ALLOCATION_WATCH && defined(AERIVO_ALLOCATION_WATCH_REPLACES)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) noexcept {
    void* pointer = __libc_malloc(size);
    Support::AllocationWatch::Allocated(pointer, size);
    return pointer;
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    void* pointer = __libc_calloc(count, size);
    Support::AllocationWatch::Allocated(pointer, count * size);
    return pointer;
}
void* realloc(void* pointer, std::size_t size) noexcept {
    Support::AllocationWatch::Freed(pointer);
    void* moved = __libc_realloc(pointer, size);
    if (moved || size == 0)
        Support::AllocationWatch::Allocated(moved, size);
    else
        Support::AllocationWatch::Allocated(pointer, 0); // the old block is still held
    return moved;
}
void free(void* pointer) noexcept {
    Support::AllocationWatch::Freed(pointer);
    __libc_free(pointer);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    void* pointer = __libc_memalign(alignment, size);
    Support::AllocationWatch::Allocated(pointer, size);
    return pointer;
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    void* pointer = __libc_memalign(alignment, size);
    Support::AllocationWatch::Allocated(pointer, size);
    return pointer;
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer) return ENOMEM;
    Support::AllocationWatch::Allocated(pointer, size);
    *out = pointer;
    return 0;
}
}
#endif

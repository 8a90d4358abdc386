#pragma once

// Counts heap allocations of the whole benchmark program by replacing the global allocator. Include it in
// exactly one source file of a benchmark program.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline std::atomic<uint64_t> g_Allocations{0};
inline uint64_t Allocations() {
    return g_Allocations.load(std::memory_order_relaxed);
}
} // namespace BenchSupport

// The compiler cannot see that this new and delete are paired.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    BenchSupport::g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

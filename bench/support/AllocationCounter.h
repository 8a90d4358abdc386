#pragma once

// Counts heap allocations of the whole benchmark program at the C allocator: every malloc, calloc, realloc and
// aligned allocation, so the C libraries' own allocations (the renderer, the physics library, the font library)
// count as well as operator new (which allocates through malloc). Include it in exactly one source file of a
// benchmark program. glibc only: the replacements forward to its __libc_* entry points.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace BenchSupport {
inline std::atomic<uint64_t> g_Allocations{0};
inline uint64_t Allocations() {
    return g_Allocations.load(std::memory_order_relaxed);
}
inline void CountAllocation() {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace BenchSupport

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) noexcept {
    BenchSupport::CountAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    BenchSupport::CountAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
    BenchSupport::CountAllocation();
    return __libc_realloc(pointer, size);
}
void free(void* pointer) noexcept {
    __libc_free(pointer);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    BenchSupport::CountAllocation();
    return __libc_memalign(alignment, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    BenchSupport::CountAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    BenchSupport::CountAllocation();
    void* pointer = __libc_memalign(alignment, size);
    if (!pointer) return ENOMEM;
    *out = pointer;
    return 0;
}
}

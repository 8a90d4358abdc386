#pragma once

#include <cstddef>

namespace Engine {

// Where components live: those of one size share pages, in the order they were made, so the behaviours a frame
// pass walks (mostly many of one type, made together) lie next to each other instead of scattered among their
// objects, transforms and lists. Freed blocks are reused by the next component of their size; pages are kept for
// the process's life, so the memory held is that of the most components alive at once. Blocks above a size, and
// every block in a build with the address sanitizer (which then watches each component on its own), come from
// the heap. Safe from any thread.
class ComponentPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

} // namespace Engine

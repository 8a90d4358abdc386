#pragma once

#include <iterator>
#include <utility>

namespace Engine {

// A stable sort for the short lists sorted every frame (cameras, canvas batches): an insertion sort in place, which,
// unlike std::stable_sort, takes no temporary buffer from the heap.
template <class Iterator, class Less> void StableSortSmall(Iterator first, Iterator last, Less less) {
    if (first == last) return;
    for (Iterator i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        Iterator j = i;
        for (; j != first && less(value, *std::prev(j)); --j)
            *j = std::move(*std::prev(j));
        *j = std::move(value);
    }
}

} // namespace Engine

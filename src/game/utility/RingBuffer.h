#pragma once

#include "engine/core/Exceptions.h"
#include "engine/core/Format.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace Aerivo::Utility {

// A growable circular queue. Items run from HeadIndex forward, wrapping at the capacity, up to but not including
// TailIndex, so a buffer of capacity N holds at most N - 1 items: the add that would fill it doubles the capacity
// first. Items are stored inline; removing one only moves an index. Reading or writing an item that is not there
// throws (the buffer stays unchanged).
template <typename T> class RingBuffer {
public:
    // A capacity below 1 is raised to 1.
    explicit RingBuffer(int initialCapacity) : Values(static_cast<size_t>(initialCapacity < 1 ? 1 : initialCapacity)) {
        Clear();
    }

    int Count() const {
        if (HeadIndex == TailIndex) return 0;
        if (HeadIndex < TailIndex) return TailIndex - HeadIndex;
        return TailIndex + Capacity() - HeadIndex;
    }
    bool IsEmpty() const { return HeadIndex == TailIndex; }
    int Capacity() const { return static_cast<int>(Values.size()); }

    // 0 is the oldest item.
    T& operator[](int index) { return Values[static_cast<size_t>(CheckedSlot(index))]; }
    const T& operator[](int index) const { return Values[static_cast<size_t>(CheckedSlot(index))]; }

    const T& First() const { return Values[static_cast<size_t>(NonEmpty(HeadIndex))]; }
    const T& Peek() const { return First(); }
    const T& Last() const { return Values[static_cast<size_t>(NonEmpty(LastSlot()))]; }
    void SetLast(const T& item) { Values[static_cast<size_t>(NonEmpty(LastSlot()))] = item; }

    void Enqueue(const T& item) {
        int next = (TailIndex + 1) % Capacity();
        if (next == HeadIndex) {
            std::vector<T> grown(Values.size() * 2);
            const int count = Count();
            for (int i = 0; i < count; ++i)
                grown[static_cast<size_t>(i)] = Values[static_cast<size_t>((HeadIndex + i) % Capacity())];
            Values.swap(grown);
            HeadIndex = 0;
            TailIndex = count;
            next = (TailIndex + 1) % Capacity();
        }
        Values[static_cast<size_t>(TailIndex)] = item;
        TailIndex = next;
    }

    // The slot keeps its old content.
    T Dequeue() {
        if (IsEmpty()) throw Engine::InvalidOperationException("Cannot Dequeue from empty RingBuffer");
        T item = Values[static_cast<size_t>(HeadIndex)];
        HeadIndex = (HeadIndex + 1) % Capacity();
        return item;
    }

    void Clear() {
        for (T& value : Values)
            value = T();
        TailIndex = 0;
        HeadIndex = 0;
    }

    // The slot of the index-th item (unchecked).
    int GetInternalIndex(int index) const { return (HeadIndex + index) % Capacity(); }

    // From the oldest to the newest item, reading the live indices: changes during an enumeration show in it.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const RingBuffer* buffer, int slot) : m_Buffer(buffer), m_Slot(slot) {}
        const T& operator*() const { return m_Buffer->Values[static_cast<size_t>(m_Slot)]; }
        const T* operator->() const { return &**this; }
        Iterator& operator++() {
            m_Slot = (m_Slot + 1) % m_Buffer->Capacity();
            return *this;
        }
        Iterator operator++(int) {
            Iterator old = *this;
            ++*this;
            return old;
        }
        // The end iterator stands for the live tail.
        bool operator==(const Iterator& other) const { return Slot() == other.Slot(); }

    private:
        int Slot() const { return m_Slot < 0 ? m_Buffer->TailIndex : m_Slot; }
        const RingBuffer* m_Buffer = nullptr;
        int m_Slot = -1;
    };
    Iterator begin() const { return Iterator(this, HeadIndex); }
    Iterator end() const { return Iterator(this, -1); }

    // The storage (its length is the capacity) and the two indices, open for the tools that inspect a buffer.
    std::vector<T> Values;
    int HeadIndex = 0;
    int TailIndex = 0;

private:
    int LastSlot() const { return TailIndex == 0 ? Capacity() - 1 : TailIndex - 1; }
    int NonEmpty(int slot) const {
        if (IsEmpty()) throw Engine::InvalidOperationException("Empty RingBuffer");
        return slot;
    }
    int CheckedSlot(int index) const {
        if (IsEmpty()) throw Engine::InvalidOperationException("Empty RingBuffer");
        if (index < 0 || index >= Count())
            throw Engine::ArgumentOutOfRangeException(Engine::Format("Index out of range 0 to {0}", Count() - 1));
        return (HeadIndex + index) % Capacity();
    }
};

} // namespace Aerivo::Utility

/*
 * Ring buffer between one pushing and one popping thread, where each side stores only its own
 * index.
 */
#include "engine/audio/AudioCommandQueue.h"

namespace Engine {

// The extra item stays empty, so equal indices can only mean an empty queue.
AudioCommandQueue::AudioCommandQueue(size_t capacity)
    : m_Items(std::make_unique<AudioCommand[]>(capacity + 1)), m_Capacity(capacity + 1) {}

bool AudioCommandQueue::Push(const AudioCommand& command) {
    const size_t tail = m_Tail.load(std::memory_order_relaxed);
    const size_t next = (tail + 1) % m_Capacity;
    if (next == m_Head.load(std::memory_order_acquire)) return false;
    m_Items[tail] = command;
    // Release publishes the copied item before the consumer can see the new tail.
    m_Tail.store(next, std::memory_order_release);
    return true;
}

bool AudioCommandQueue::Pop(AudioCommand& command) {
    const size_t head = m_Head.load(std::memory_order_relaxed);
    if (head == m_Tail.load(std::memory_order_acquire)) return false;
    command = m_Items[head];
    m_Head.store((head + 1) % m_Capacity, std::memory_order_release);
    return true;
}

} // namespace Engine

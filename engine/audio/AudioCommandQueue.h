#pragma once

#include "engine/audio/AudioCommand.h"

#include <atomic>
#include <cstddef>
#include <memory>

namespace Engine {

// Single-producer (main thread), single-consumer (audio callback) ring of commands. Neither side waits or
// allocates; a full queue refuses the push and the producer keeps the command for later.
class AudioCommandQueue {
public:
    explicit AudioCommandQueue(size_t capacity);

    bool Push(const AudioCommand& command);
    bool Pop(AudioCommand& command);

private:
    std::unique_ptr<AudioCommand[]> m_Items;
    size_t m_Capacity;
    alignas(64) std::atomic<size_t> m_Head{0}; // next to pop
    alignas(64) std::atomic<size_t> m_Tail{0}; // next to push
};

} // namespace Engine

#pragma once

#include <cstdint>

namespace Engine {

// Names one playback on one mixer voice. A voice slot is reused with a new generation, so an old handle
// reads as ended once its playback is over.
struct AudioVoiceHandle {
    int32_t slot = -1;
    uint32_t generation = 0;

    bool IsSet() const { return slot >= 0; }
};

} // namespace Engine

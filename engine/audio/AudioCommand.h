#pragma once

#include "engine/audio/AudioVoiceParams.h"

#include <cstdint>

namespace Engine {

// A change handed from the main thread to the mixer; plain data, copied through a lock-free queue.
struct AudioCommand {
    enum class Type : uint8_t { Start, Update, Seek, Stop, SetMaster, SetPaused, SetOutputRate };

    Type type = Type::Update;
    int32_t slot = -1;
    uint32_t generation = 0;
    uint32_t serial = 0;            // per slot, acknowledged by the mixer once applied
    const float* samples = nullptr; // Start: interleaved clip data, kept alive by the main thread
    int64_t frames = 0;             // Start: sample frames in the clip
    int channels = 1;               // Start
    int frequency = 0;              // Start: the clip's rate; SetOutputRate: the device's rate
    double position = 0;            // Start, Seek: in clip sample frames
    float value = 0;                // SetMaster: gain
    bool flag = false;              // SetPaused
    AudioVoiceParams params;        // Start, Update
};

} // namespace Engine

#pragma once

namespace Engine {

// What a playing voice sounds like; sent whole with every change.
struct AudioVoiceParams {
    float gain = 1;  // volume, 0 when muted
    float pitch = 1; // playback speed, 0..10
    float pan = 0;   // -1 left .. 1 right
    bool loop = false;
    bool paused = false;
};

} // namespace Engine

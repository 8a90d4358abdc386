/*
 * Says whether a sound plays once or loops.
 */
#pragma once

#include <cstdint>

namespace PelkAudio {

enum class AudioSetElementPlaybackMode : int32_t { PlayOnce = 0, Loop = 1 };

} // namespace PelkAudio

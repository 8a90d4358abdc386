/*
 * Tells AudioManager whether it may still hand out its instance.
 */
#pragma once

#include <cstdint>

namespace PelkAudio {

enum class AudioManagerState : int32_t { Unknown = 0, Quit = 1 };

} // namespace PelkAudio

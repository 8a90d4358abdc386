#pragma once

#include <cstdint>

namespace PelkAudio {

// What an audio set element plays from: its own clip, or a template audio source.
enum class AudioSetElementType : int32_t { AudioClip = 0, AudioSource = 1 };

} // namespace PelkAudio

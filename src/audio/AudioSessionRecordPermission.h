/*
 * Answers whether the microphone may be used, with Unknown as zero.
 */
#pragma once

#include <cstdint>

namespace PelkAudio {

enum class AudioSessionRecordPermission : int32_t { Unknown = 0, Yes = 1, No = 2 };

} // namespace PelkAudio

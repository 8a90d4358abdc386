#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// The zip / PNG CRC-32 (polynomial 0xEDB88320), computed in pieces: Update(Update(0, a), b) == Of(a + b).
class Crc32 {
public:
    static uint32_t Update(uint32_t crc, std::string_view bytes);
    static uint32_t Of(std::string_view bytes) { return Update(0, bytes); }
    // The CRC of a file's bytes; false when it cannot be read.
    static bool OfFile(const std::string& path, uint32_t& crc);
};

} // namespace Engine

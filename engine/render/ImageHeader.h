#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine {

// What a PNG or JPEG file says about its image, read without decoding it: enough to refuse an image before any of
// its pixels are allocated. A PNG's chunks are walked first: each must lie inside the bytes given (a declared
// length that runs past them is refused), the first must be a well-formed IHDR, and an IDAT must follow.
struct ImageHeader {
    int width = 0;
    int height = 0;
    int channels = 0; // as stored: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA

    // Nullopt with `error` set for bytes that are neither, or whose header or chunks are corrupt.
    static std::optional<ImageHeader> Read(std::span<const uint8_t> bytes, std::string& error);

    uint64_t Pixels() const { return static_cast<uint64_t>(width) * static_cast<uint64_t>(height); }
};

} // namespace Engine

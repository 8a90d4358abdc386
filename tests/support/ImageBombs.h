#pragma once

#include "engine/bundles/Crc32.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Support {

// Small, well-formed image files that declare huge images: the shape of an image bomb.
class ImageBombs {
public:
    // A PNG of width x height one-bit grey pixels holding an empty image stream, its chunks' lengths and CRCs as a
    // writer makes them.
    static std::string Png(uint32_t width, uint32_t height) {
        std::string header;
        PutBigEndian(header, width);
        PutBigEndian(header, height);
        header += std::string("\x01\x00\x00\x00\x00", 5); // one bit, grey, deflate, no filter, no interlace
        return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
               Chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + Chunk("IEND", "");
    }
    static std::vector<uint8_t> PngBytes(uint32_t width, uint32_t height) {
        const std::string png = Png(width, height);
        return std::vector<uint8_t>(png.begin(), png.end());
    }
    // A JPEG's start and its frame header declaring width x height, and nothing after it.
    static std::vector<uint8_t> JpegBytes(uint16_t width, uint16_t height) {
        const auto high = [](uint16_t v) { return static_cast<uint8_t>(v >> 8); };
        const auto low = [](uint16_t v) { return static_cast<uint8_t>(v & 0xFF); };
        return {0xFF,        0xD8,        0xFF,       0xC0, 0x00, 0x0B, 0x08, high(height),
                low(height), high(width), low(width), 0x01, 0x01, 0x11, 0x00};
    }
    // A chunk with its length and CRC.
    static std::string Chunk(const std::string& type, const std::string& data) {
        std::string out;
        PutBigEndian(out, static_cast<uint32_t>(data.size()));
        out += type + data;
        PutBigEndian(out, Engine::Crc32::Of(type + data));
        return out;
    }

private:
    static void PutBigEndian(std::string& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
};

} // namespace Support

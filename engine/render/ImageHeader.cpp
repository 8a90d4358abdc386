/*
 * Decides from the leading bytes whether a file is a PNG or JPEG and reads its size and channel
 * count without decoding pixels. A PNG has its chunk list walked before stb_image sees it; a JPEG
 * goes to stb_image directly. Failures return nullopt and put a reason in the caller's error
 * string.
 */
#include "engine/render/ImageHeader.h"

#include "engine/core/Format.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace Engine {

namespace {

constexpr uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores numbers high byte first: 0 0 1 2 reads as 258. Each byte is widened before its shift,
// so the top one cannot run into the sign bit of an int.
uint32_t BigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool IsPng(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof(PngSignature) && std::memcmp(bytes.data(), PngSignature, sizeof(PngSignature)) == 0;
}

bool IsJpeg(std::span<const uint8_t> bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// "" when every chunk lies inside the bytes, IHDR comes first and an IDAT follows; else what is wrong.
std::string CheckPngChunks(std::span<const uint8_t> bytes) {
    size_t at = sizeof(PngSignature);
    bool first = true, hasData = false;
    while (at < bytes.size()) {
        // A chunk has 12 bytes around its data: 4 of length, 4 of type and 4 of checksum. The
        // checksum is not verified here.
        if (bytes.size() - at < 12) return "a PNG chunk is cut short";
        const uint32_t length = BigEndian(&bytes[at]);
        // The length counts the data alone, so with 100 bytes left it may be at most 88. The test
        // above keeps this subtraction from wrapping, and no sum is formed that a huge length
        // could overflow.
        if (length > bytes.size() - at - 12)
            return Format("a PNG chunk declares {0} bytes, more than the file holds", static_cast<uint64_t>(length));
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        if (first && (type != "IHDR" || length != 13)) return "the PNG does not start with its header chunk";
        first = false;
        hasData |= type == "IDAT";
        // The 13-byte header chunk takes 25 bytes, moving from offset 8 to 33.
        at += 12 + size_t(length);
        // The walk stops at the end chunk, so bytes after it are not examined.
        if (type == "IEND") return hasData ? "" : "the PNG has no image data";
    }
    // Still first here means that nothing followed the signature.
    return first ? "the PNG has no header chunk" : "the PNG has no end chunk";
}

} // namespace

std::optional<ImageHeader> ImageHeader::Read(std::span<const uint8_t> bytes, std::string& error) {
    // stb_image takes the length as an int, so a larger size must be refused before the cast
    // below.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "no image bytes" : "the image file is too large";
        return std::nullopt;
    }
    const bool png = IsPng(bytes);
    if (!png && !IsJpeg(bytes)) {
        error = "the bytes are not a PNG or JPEG image";
        return std::nullopt;
    }
    if (png) {
        if (std::string problem = CheckPngChunks(bytes); !problem.empty()) {
            error = std::move(problem);
            return std::nullopt;
        }
    }
    ImageHeader header;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &header.width, &header.height,
                               &header.channels) ||
        header.width < 1 || header.height < 1) {
        const char* reason = stbi_failure_reason();
        error = std::string("the image header is corrupt (") + (reason ? reason : "unknown") + ")";
        return std::nullopt;
    }
    return header;
}

} // namespace Engine

/*
 * Tests that an image's size is learned and judged from its header bytes. Valid and damaged files
 * go to ImageHeader::Read, which returns a header or fills in an error text; oversized ones go to
 * Texture2D, which must refuse them without making a pixel buffer, as the allocation watch shows.
 * The pixel limit is a static setting of Texture2D, so the tests that expect its default depend on
 * it being unchanged when they start.
 */
#include "RenderFixture.h"
#define AERIVO_ALLOCATION_WATCH_REPLACES // the one file of this program that puts the watch in
#include "support/AllocationWatch.h"
#include "support/ImageBombs.h"

#include "engine/render/ImageHeader.h"
#include "engine/render/Texture2D.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace Engine;
using testing::HasSubstr;

namespace {

using ImageHeaderTest = RenderFixture;

// Gathers six bits per character and emits a byte as soon as eight are waiting. For "TW", the
// values 19 and 22 make 1238 in 12 bits; shifted right by 4 that gives 77, and the low 4 bits wait
// for the next character. Decoding ends at the first character outside the alphabet, = padding
// included.
std::vector<uint8_t> FromBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t value = alphabet.find(c);
        if (value == std::string::npos) break;
        // Old bits run off the top of the unsigned value without effect: at most 12 are pending,
        // and the cast below keeps just the byte wanted.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        if ((count += 6) >= 8) out.push_back(static_cast<uint8_t>(bits >> (count -= 8)));
    }
    return out;
}

TEST_F(ImageHeaderTest, TheHeaderIsReadWithoutDecoding) {
    Texture2D image(5, 3);
    const std::vector<uint8_t> png = image.EncodeToPNG();
    std::string error;
    const std::optional<ImageHeader> header = ImageHeader::Read(png, error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->width, 5);
    EXPECT_EQ(header->height, 3);
    EXPECT_EQ(header->channels, 4);

    const std::optional<ImageHeader> jpeg = ImageHeader::Read(Support::ImageBombs::JpegBytes(640, 480), error);
    ASSERT_TRUE(jpeg) << error;
    EXPECT_EQ(jpeg->width, 640);
    EXPECT_EQ(jpeg->height, 480);
}

TEST_F(ImageHeaderTest, CorruptHeadersAndChunksAreRefused) {
    const std::vector<uint8_t> good = Support::ImageBombs::PngBytes(4, 4);
    auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
    std::vector<uint8_t> longChunk = good;
    // The PNG signature takes 8 bytes and the IHDR chunk 25 (length 4, type 4, data 13, checksum
    // 4), so the IDAT starts at 33. Lengths are big-endian, so offset 3 is the lowest byte and
    // 0x7F claims 127 bytes.
    longChunk[33 + 3] = 0x7F; // the IDAT's length, far past the file
    std::vector<uint8_t> noHeader(good.begin(), good.begin() + 8);
    const std::string idat = Support::ImageBombs::Chunk("IDAT", "x");
    noHeader.insert(noHeader.end(), idat.begin(), idat.end());
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* error;
    };
    // An end chunk carries no data and takes 12 bytes: cutting 5 leaves a part of it, cutting 12
    // removes it whole, and the two must give different errors.
    const Case cases[] = {
        {"empty", {}, "no image bytes"},
        {"not an image", {'G', 'I', 'F', '8', '9', 'a'}, "not a PNG or JPEG"},
        {"a chunk that runs past the file", longChunk, "more than the file holds"},
        {"cut inside a chunk", cut(good.size() - 5), "cut short"},
        {"no end", cut(good.size() - 12), "no end chunk"},
        {"no header chunk", noHeader, "does not start with its header"},
        {"zero width", Support::ImageBombs::PngBytes(0, 4), "header is corrupt"},
        {"the fuzzer's find: a second IDAT declaring 2 GB",
         FromBase64(
             "iVBORw0KGgoAAAANSUhEUgAAAAQAAAABCAYAAAAKJHK2AAAAEklEQVR4nGP4z8AAAAAAAAAADvAfhEGoAYQBQtIG+0lEQVR4nM4"
             "ICi4AAAAASUVORGCC"),
         "more than the file holds"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ImageHeader::Read(c.bytes, error)) << c.what;
        EXPECT_THAT(error, HasSubstr(c.error)) << c.what;
    }
}

// Tiny files that declare huge images are refused before any of their pixels are allocated.
TEST_F(ImageHeaderTest, ImageBombsAreRefusedBeforeAnyLargeAllocation) {
    if (!Support::AllocationWatch::Available()) GTEST_SKIP() << "the allocator belongs to the sanitizer";
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // 4097 x 4096 is 16,781,312 pixels, just 4,096 more than the default limit of 16,777,216.
    const Case cases[] = {
        {"20000 x 20000 one-bit PNG", Support::ImageBombs::PngBytes(20000, 20000)},
        {"16384 x 16384 PNG", Support::ImageBombs::PngBytes(16384, 16384)},
        {"4097 x 4096 PNG, just over", Support::ImageBombs::PngBytes(4097, 4096)},
        {"1 x 2^31-1 PNG", Support::ImageBombs::PngBytes(1, 0x7FFFFFFF)},
        {"30000 x 30000 JPEG", Support::ImageBombs::JpegBytes(30000, 30000)},
    };
    for (const Case& c : cases) {
        // Made before the reset so that its own memory is not measured. It must also survive the
        // failed load with its size unchanged.
        Texture2D kept(2, 2);
        Support::AllocationWatch::Reset();
        EXPECT_FALSE(kept.LoadImage(c.bytes)) << c.what;
        EXPECT_LT(Support::AllocationWatch::Largest(), 64u * 1024) << c.what;
        EXPECT_EQ(kept.Width(), 2) << c.what;
    }
    EXPECT_EQ(CountLogs(LogType::Error, "pixels an image may have"), 4u);
}

TEST_F(ImageHeaderTest, ThePixelLimitIsASetting) {
    const std::vector<uint8_t> png = Texture2D(64, 64).EncodeToPNG();
    EXPECT_EQ(Texture2D::MaxImagePixels(), 4096u * 4096u);
    ASSERT_TRUE(Texture2D::FromImageBytes(png));
    // 64 x 64 is 4096 pixels: refused at a limit of 4032, accepted at exactly 4096, so the limit
    // itself is still allowed.
    Texture2D::SetMaxImagePixels(64 * 63);
    EXPECT_FALSE(Texture2D::FromImageBytes(png));
    EXPECT_EQ(CountLogs(LogType::Error, "the 64x64 image has more than the 4032 pixels"), 1u);
    Texture2D::SetMaxImagePixels(64 * 64);
    EXPECT_TRUE(Texture2D::FromImageBytes(png));
}

} // namespace

// The image header reader: what a PNG or JPEG says of its size, read without decoding.
#include "FuzzSupport.h"

#include "engine/render/ImageHeader.h"

#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::string error;
    (void)Engine::ImageHeader::Read(std::span<const uint8_t>(data, size), error);
    return 0;
}

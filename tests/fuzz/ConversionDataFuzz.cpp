// The stored install-attribution data, read as the app reads it at start.
#include "FuzzSupport.h"

#include "src/biz/ConversionData.h"

#include "engine/core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Engine::Runtime runtime;
    const PelkBiz::ConversionData conversion(Fuzz::Text(data, size));
    (void)conversion;
    return 0;
}

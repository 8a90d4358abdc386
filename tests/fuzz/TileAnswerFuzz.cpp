// The promotion tile's image answer, as the texture download reads it: header first, then the decoder.
#include "FuzzSupport.h"

#include "engine/core/Runtime.h"
#include "engine/net/DownloadHandlerTexture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Engine::Runtime runtime;
    Engine::DownloadHandlerTexture handler;
    handler.SetMaxSide(2048);
    const std::string body = Fuzz::Text(data, size);
    // In two pieces, as a network would hand it over.
    handler.ReceiveData(std::string_view(body).substr(0, size / 2));
    handler.ReceiveData(std::string_view(body).substr(size / 2));
    (void)handler.Finish();
    return 0;
}

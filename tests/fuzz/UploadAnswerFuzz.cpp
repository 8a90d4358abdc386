// The support service's answer to a bug-report upload.
#include "FuzzSupport.h"

#include "src/debug/json/ExportUploadResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    (void)PelkDebug::Json::ExportUploadResponse::Parse(Fuzz::Text(data, size));
    return 0;
}
